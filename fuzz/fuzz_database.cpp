// Feeds arbitrary bytes to the kernel as its database (in memory: no file is touched). What loads is
// saved, and what the program saved must load again and, once read, save to the same bytes each time:
// the program must always read what it wrote. (Reading may settle a value once, as an empty rich-text
// note taking the plain one, so the first save is allowed to differ from the second.) Built only by the
// fuzzing build (clang -fsanitize=fuzzer).
#include "core/clock.h"
#include "kernel/facade.h"
#include "kernel/password_hash.h"
#include "core/ports/prompter.h"
#include "io/memory_stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace listora {

namespace {

struct LoadedDatabase {
    ManualClock clock{46100.0 + 9.5 / 24.0};
    SilentPrompter prompter;
    TTMFacade kernel{clock, prompter, {}, akTeam};
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_database: %s\n", what);
    std::abort();
}

std::string SavedBytes(TTMFacade& kernel) {
    kernel.Save();
    return std::string(static_cast<const MemoryStream*>(kernel.GetStream())->Bytes());
}

// Loads bytes this program saved and saves them again.
std::string Resaved(const std::string& saved) {
    LoadedDatabase database;
    database.kernel.SetStream(std::make_unique<MemoryStream>(saved));
    if (!database.kernel.Load(false) || !database.kernel.IsOpen()) {
        Fail("a saved database does not load");
    }
    return SavedBytes(database.kernel);
}

} // namespace

int FuzzDatabase(const std::uint8_t* data, std::size_t size) {
    LoadedDatabase first;
    // The last byte types the password right or wrong; the real check would spend its time hashing.
    const bool wrongPassword = size > 0 && (data[size - 1] & 1U) != 0;
    first.kernel.SetPasswordCheck([wrongPassword](const std::string&, bool& rejected) { rejected = wrongPassword; });
    first.kernel.SetStream(std::make_unique<MemoryStream>(std::string(reinterpret_cast<const char*>(data), size)));
    if (!first.kernel.Load(false) || !first.kernel.IsOpen()) {
        return 0;
    }
    // Saving hashes a plain password of an old file: slow, and no part of what is read.
    if (!first.kernel.GetPassword().empty() && !IsHashedPassword(first.kernel.GetPassword())) {
        return 0;
    }
    const std::string settled = Resaved(SavedBytes(first.kernel));
    if (Resaved(settled) != settled) {
        Fail("a saved database saves differently each time it is loaded");
    }
    return 0;
}

} // namespace listora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return listora::FuzzDatabase(data, size);
}
