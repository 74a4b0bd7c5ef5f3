// Feeds arbitrary bytes to the kernel as the tasks on the clipboard and pastes them; what was pasted is
// copied and pasted once more and must give as many tasks. Built only by the fuzzing build.
#include "core/ports/clipboard_port.h"
#include "core/clock.h"
#include "kernel/facade.h"
#include "core/itm_category.h"
#include "core/itm_task.h"
#include "core/ports/prompter.h"
#include "model/category_manager.h"
#include "io/memory_stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace listora {

namespace {

class BytesClipboard final : public ClipboardPort {
public:
    explicit BytesClipboard(std::string bytes) : m_bytes(std::move(bytes)) {}
    bool HasFormat(std::string_view format) const override { return format == kTaskClipboardFormat; }
    std::string GetData(std::string_view) const override { return m_bytes; }
    void SetData(std::string_view, std::string bytes) override { m_bytes = std::move(bytes); }
    void SetDataAndText(std::string_view, std::string bytes, std::string) override { m_bytes = std::move(bytes); }

private:
    std::string m_bytes;
};

} // namespace

int FuzzClipboard(const std::uint8_t* data, std::size_t size) {
    ManualClock clock{46100.0 + 9.5 / 24.0};
    SilentPrompter prompter;
    TTMFacade kernel(clock, prompter, {}, akTeam);
    BytesClipboard clipboard(std::string(reinterpret_cast<const char*>(data), size));
    kernel.SetClipboard(&clipboard);
    // An empty database: the kernel gives it its default category to paste into.
    kernel.SetStream(std::make_unique<MemoryStream>());
    ITMCategory* category = kernel.Categories().GetRoot()->GetChild(0);

    std::vector<ITMTask*> pasted;
    kernel.PasteTasksFromClipboard(category, pasted);
    if (pasted.empty()) {
        return 0;
    }
    kernel.CopyTasksToClipboard(pasted);
    std::vector<ITMTask*> again;
    kernel.PasteTasksFromClipboard(category, again);
    if (again.size() != pasted.size()) {
        std::fprintf(stderr, "fuzz_clipboard: copied tasks paste as %zu, not %zu\n", again.size(), pasted.size());
        std::abort();
    }
    return 0;
}

} // namespace listora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return listora::FuzzClipboard(data, size);
}
