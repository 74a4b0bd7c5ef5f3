/*
 * Maps stored proxy login methods to list rows and back: a 4 shows row 3 and returns as 4, but a 1
 * shows row 0 and returns as 0.
 */
#include "ui/dialogs/ftp_proxy_type_choice.h"

namespace listora {

QStringList FtpProxyTypeCaptions() {
    return {QStringLiteral("User/Site"), QStringLiteral("Site"),        QStringLiteral("Open"),
            QStringLiteral("User/Pass"), QStringLiteral("Transparent"), QStringLiteral("HTTP Proxy With FTP")};
}

int FtpProxyTypeChoice(int storedType) {
    return storedType < 1 ? 0 : storedType - 1;
}

int StoredFtpProxyType(int choice) {
    return choice <= 0 ? 0 : choice + 1;
}

} // namespace listora
