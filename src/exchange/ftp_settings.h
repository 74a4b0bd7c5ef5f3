#pragma once

#include <string>

namespace listora {

// FTP firewall log-on methods, numbered as the settings store them.
enum class FtpProxyLogin {
    None = 0,
    UserAtSite = 1,  // USER siteuser@sitehost
    Site = 2,        // log on to the proxy, SITE sitehost, then log on to the site
    Open = 3,        // log on to the proxy, OPEN sitehost, then log on to the site
    UserPass = 4,    // USER siteuser@proxyuser@sitehost, PASS sitepassword@proxypassword
    Transparent = 5, // log on to the proxy, then to the site
    HttpProxy = 6,   // an HTTP proxy that tunnels FTP
};

struct FtpProxySettings {
    // 0 to 6 (FtpProxyLogin); 0 connects straight to the site and ignores the rest.
    int type = 0;
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
};

// What the FTP client needs, copied from the settings by whoever owns the client.
struct FtpSettings {
    std::string host;
    int port = 21;
    std::string user;
    std::string password;
    // The remote folder the files go to; empty stays in the log-on folder.
    std::string outdir;
    FtpProxySettings proxy;
    // The protocol log ("ftp.log" in the program folder); empty logs nothing.
    std::string logPath;
    long timeoutSeconds = 60;
};

} // namespace listora
