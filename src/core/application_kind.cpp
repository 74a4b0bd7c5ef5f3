/*
 * Gives the display name of an edition; any value without a case of its own also yields "Listora".
 */
#include "core/application_kind.h"

namespace listora {

std::string ProductNameOf(TApplicationKind kind) {
    switch (kind) {
    case akOrganizer:
        return "Planora";
    case akTeam:
        return "Teamora";
    case akSingleUser:
        break;
    }
    return "Listora";
}

} // namespace listora
