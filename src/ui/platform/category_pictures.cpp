/*
 * Turns a category's picture index into an icon or a name through one fixed table, with icons
 * created on first request and kept for the rest of the run.
 */
#include "ui/platform/category_pictures.h"

#include "ui/platform/icons.h"

#include <array>

namespace listora {

namespace {

struct Picture {
    const char* file;
    const char* name;
};

// The place in this list is the index itself: new pictures go at the end, since inserting or
// reordering would change what existing indexes show.
constexpr std::array<Picture, 12> kPictures = {{
    {"folder", "Folder"},
    {"check", "Check mark"},
    {"star", "Star"},
    {"heart", "Heart"},
    {"house", "House"},
    {"briefcase", "Briefcase"},
    {"bulb", "Light bulb"},
    {"flag", "Flag"},
    {"book", "Book"},
    {"cart", "Shopping cart"},
    {"gear", "Gear"},
    {"calendar", "Calendar"},
}};

// With twelve pictures 0 to 11 pass, while -1 and 12 do not; callers check this before casting to
// an unsigned subscript.
bool IsPicture(int index) {
    return index >= 0 && index < static_cast<int>(kPictures.size());
}

} // namespace

int CategoryPictures::Count() {
    return static_cast<int>(kPictures.size());
}

QIcon CategoryPictures::Icon(int index) {
    if (!IsPicture(index)) {
        return {};
    }
    InitUiResources();
    // Made once each: the grid asks for a picture per painted row.
    static std::array<QIcon, kPictures.size()> icons;
    // A reference, so that the assignment below fills the cached slot and not a copy.
    QIcon& icon = icons[static_cast<std::size_t>(index)];
    if (icon.isNull()) {
        icon = QIcon(QStringLiteral(":/icons/categories/") +
                     QLatin1StringView(kPictures[static_cast<std::size_t>(index)].file) + QStringLiteral(".svg"));
    }
    return icon;
}

QString CategoryPictures::Name(int index) {
    return IsPicture(index) ? QString::fromLatin1(kPictures[static_cast<std::size_t>(index)].name) : QString();
}

} // namespace listora
