/*
 * Turns the argument list into a CommandLineRequest without printing or exiting: the caller writes
 * the texts and uses the status. Arguments are read from left to right, and the first one that
 * settles the outcome ends the reading, so "--help --bogus" gives the help and "--bogus --help"
 * the error. Options of Qt are only recognised and stepped over, because QApplication reads them
 * itself from the same arguments.
 */
#include "ui/shell/command_line.h"

#include "core/text_toolkit.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <string_view>

namespace listora {

namespace {

// Qt's own options that take a value in the next argument (or after "="); the others are flags.
constexpr std::array<std::string_view, 12> kQtOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet",
};
// These take no value, so the argument after them is read normally: in "-reverse tasks.tqdb" the
// file is still found. A name in the wrong one of the two lists would swallow the file or take a
// value for it.
constexpr std::array<std::string_view, 6> kQtFlags = {"reverse", "widgetcount", "nograb",
                                                      "dograb",  "sync",        "qmljsdebugger"};

std::string ProgramName(const std::vector<std::string>& arguments, TApplicationKind kind) {
    if (arguments.empty() || arguments.front().empty()) {
        return LowerCaseAscii(ProductNameOf(kind));
    }
    const std::string& path = arguments.front();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Usage(const std::string& program, TApplicationKind kind) {
    const std::string product = ProductNameOf(kind);
    // The single-user kind has one database of its own, so its help leaves out DATABASE_FILE and
    // "--".
    const bool databaseFiles = kind != akSingleUser;
    std::string text = "Usage: " + program + (databaseFiles ? " [OPTION]... [DATABASE_FILE]\n" : " [OPTION]...\n");
    text += product + " is a to-do list manager: it keeps your tasks and reminds you when they fall due.\n";
    if (databaseFiles) {
        text += "It opens DATABASE_FILE (a .tqdb database), or else the database opened last; on the first\n"
                "start it asks where to create one.\n";
    } else {
        text += "It keeps them in one database of its own.\n";
    }
    text += "When " + product +
            " is already running, its window is brought forward instead.\n"
            "\nOptions:\n"
            "  -h, --help     show this help and exit\n"
            "      --version  show the version and exit\n";
    if (databaseFiles) {
        text += "  --             what follows is the database file, even when it starts with \"-\"\n";
    }
    text += "Qt's own options (-style NAME, -platform NAME, -reverse, ...) are accepted too.\n";
    return text;
}

// The version's release part: "1.4.2" of "1.4.2.0", as the About box shows it.
std::string ReleaseOf(const std::string& version) {
    // Fewer than three dots means there is no fourth part to drop, so "1.4.2" comes back
    // unchanged. With three or more, only the last part goes.
    if (std::count(version.begin(), version.end(), '.') < 3) {
        return version;
    }
    return version.substr(0, version.rfind('.'));
}

// The comparison is exact and case-sensitive, on the name without dashes or value.
template <std::size_t N> bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A request that only shows text on standard output; the exit status keeps the default of
// CommandLineRequest.
CommandLineRequest Print(std::string text) {
    CommandLineRequest request;
    request.run = false;
    request.output = std::move(text);
    return request;
}

} // namespace

CommandLineRequest ReadCommandLine(const std::vector<std::string>& arguments, TApplicationKind kind,
                                   const std::string& version) {
    const std::string program = ProgramName(arguments, kind);
    CommandLineRequest request;
    bool optionsEnded = false;
    // Argument 0 is the program itself.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" and an empty argument are too short to be options and count as file names.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        if (!isOption) {
            // The first file name that is not empty wins and later ones are ignored. The
            // single-user kind ignores them all.
            if (request.databasePath.empty() && kind != akSingleUser) {
                request.databasePath = argument;
            }
            continue;
        }
        if (argument == "--") {
            // From here on everything is a file name, so "-- -work.tqdb" opens "-work.tqdb".
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            return Print(Usage(program, kind));
        } else if (argument == "--version") {
            return Print(ProductNameOf(kind) + " " + ReleaseOf(version) + "\n");
        } else {
            // Qt reads its options with one dash or two, the value in the next argument or after "=".
            std::string_view name(argument);
            // "--style=fusion" becomes "style=fusion" here and "style" after the cut below.
            // Without "=", equals is npos and the cut keeps the whole name.
            name.remove_prefix(name.starts_with("--") ? 2 : 1);
            const std::size_t equals = name.find('=');
            const bool valueGiven = equals != std::string_view::npos;
            name = name.substr(0, equals);
            if (IsOneOf(name, kQtOptionsWithValue)) {
                // In "-style fusion a.tqdb" this steps over "fusion", so that it is not taken for
                // the database. When the value is missing at the end, the index merely passes the
                // size and the loop stops.
                i += valueGiven ? 0 : 1;
            } else if (!IsOneOf(name, kQtFlags)) {
                // An unknown option ends the reading at once. The message quotes the argument as
                // typed, with its dashes and value, and a path found earlier has no effect because
                // run is false.
                request.run = false;
                request.exitStatus = 2;
                request.error = program + ": unknown option '" + argument + "'\nTry '" + program +
                                " --help' for more information.\n";
                return request;
            }
        }
    }
    return request;
}

} // namespace listora
