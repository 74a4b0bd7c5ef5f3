#pragma once

#include <string>

namespace listora {

// The product edition, fixed when the program is built and written into every database file.
enum TApplicationKind { akSingleUser = 0, akOrganizer = 1, akTeam = 2 };

// "Listora", "Planora" or "Teamora".
std::string ProductNameOf(TApplicationKind kind);

} // namespace listora
