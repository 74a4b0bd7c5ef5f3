#pragma once

#include <string>
#include <vector>

namespace listora {

// One file waiting for upload: the local path and the name it gets in the remote folder.
struct TFTPFileInfo {
    std::string LocalFile;
    std::string RemoteFile;
};

using TFTPFileInfoList = std::vector<TFTPFileInfo>;

} // namespace listora
