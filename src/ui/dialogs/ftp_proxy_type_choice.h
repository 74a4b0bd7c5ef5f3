#pragma once

#include <QStringList>

namespace listora {

// The proxy "Type:" list of the Options dialog and the FTP proxy login method (FtpProxyType, 0 to
// 6) that each entry stores. Entry 0 stores 0; entry i above 0 stores i + 1, so a stored 1 (USER
// with user@site) cannot be chosen and loads as entry 0.

// The entries, in list order; each names the login method its entry stores (entry 0 stores no
// method: the client then connects to the site directly).
QStringList FtpProxyTypeCaptions();

// The list entry that shows a stored login method.
int FtpProxyTypeChoice(int storedType);

// The login method to store for a list entry (-1: none chosen).
int StoredFtpProxyType(int choice);

} // namespace listora
