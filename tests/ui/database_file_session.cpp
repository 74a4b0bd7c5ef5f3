#include "database_file_session.h"

#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/ports/prompter.h"

#include <fstream>
#include <stdexcept>

namespace listora::test {

std::vector<std::string> TopCategories(const TTMFacade& kernel) {
    std::vector<std::string> names;
    const ITMCategory* root = kernel.GetCategoryManager()->GetRoot();
    for (std::int32_t i = 0; i < root->GetChildCount(); ++i) {
        names.push_back(root->GetChild(i)->GetName());
    }
    return names;
}

void WriteDatabase(const std::string& path, const std::string& category, TApplicationKind kind,
                   const std::string& password) {
    ManualClock clock{46100.0};
    SilentPrompter prompter;
    TTMFacade writer(clock, prompter, {}, kind);
    if (!writer.OpenFile(path, true)) {
        throw std::runtime_error("cannot write the test database " + path);
    }
    writer.GetCategoryManager()->GetRoot()->GetChild(0)->SetName(category);
    if (!password.empty()) {
        writer.SetProtected(true);
        writer.SetPassword(password);
    }
    writer.Save();
    writer.CloseFile();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace listora::test
