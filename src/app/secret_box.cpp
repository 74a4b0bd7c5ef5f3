/*
 * Encrypts short secrets with libsodium's secretbox under a key kept in its own file. Protect and
 * Unprotect both get the key through LoadKey, which holds it in m_key after the first success
 * until the destructor wipes it; only Protect lets it create the file. Protect pads, encrypts and
 * encodes, and Unprotect undoes these steps in reverse order. A key problem becomes an exception
 * in Protect but an empty result in Unprotect.
 */
#include "app/secret_box.h"

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

namespace {

// Protect and Unprotect must agree on this block size; changing it can keep values already stored
// from being unpadded.
constexpr std::size_t kPaddingBlock = 32;

void EnsureSodium() {
    // The static runs the initialisation once. sodium_init returns 1 when the library was already
    // set up, so that counts as success too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("The cryptography library could not be initialised");
}

std::string HomeFolder() {
    // An empty HOME counts as unset, and the password database is asked next.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

bool ReadExactly(int fd, std::uint8_t* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = ::read(fd, buffer + done, size - done);
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 means the file ended before size bytes arrived, which is a failure here.
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

bool WriteExactly(int fd, const std::uint8_t* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t count = ::write(fd, buffer + done, size - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// Writes a fresh key beside the final name and links it into place, so the key file appears
// whole or not at all, and a key another process made meanwhile is never replaced.
std::string CreateKeyFile(const std::string& keyPath, std::size_t keySize) {
    const std::filesystem::path path(keyPath);
    std::error_code error;
    // create_directories returns true only when it made a folder, so the permissions of an
    // existing one are left alone.
    if (path.has_parent_path() && std::filesystem::create_directories(path.parent_path(), error))
        std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all, error);
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : std::string(".");

    // The temporary file sits in the target folder because neither a hard link nor a rename can
    // cross file systems.
    std::string temporary = folder + "/.secret-key-XXXXXX";
    const int fd = ::mkstemp(temporary.data()); // mode 0600 whatever the umask
    if (fd < 0)
        return "cannot create a key file in \"" + folder + "\"";
    std::vector<std::uint8_t> key(keySize);
    randombytes_buf(key.data(), key.size());
    // The key is flushed to disk before it gets its final name, so that name should not lead to an
    // incomplete key after a crash.
    const bool written = WriteExactly(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    sodium_memzero(key.data(), key.size());
    // close comes first in the condition so that the descriptor is released even when writing
    // failed.
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        return "cannot write the key file \"" + keyPath + "\"";
    }
    // EEXIST counts as success: another process was faster, and LoadKey then opens that process's
    // key.
    const bool linked = ::link(temporary.c_str(), keyPath.c_str()) == 0 || errno == EEXIST;
    const int linkError = errno;
    if (!linked && (linkError == EPERM || linkError == EOPNOTSUPP || linkError == ENOSYS)) {
        // A file system without hard links: fall back to a rename while the name is still free.
        struct stat info {};
        // rename would replace an existing target, which link does not, so the name is looked up
        // first. lstat also treats a dangling symbolic link as taken. After the rename no
        // temporary file is left to remove.
        if (::lstat(keyPath.c_str(), &info) != 0 && ::rename(temporary.c_str(), keyPath.c_str()) == 0)
            return {};
    }
    ::unlink(temporary.c_str());
    return linked ? std::string() : "cannot create the key file \"" + keyPath + "\"";
}

} // namespace

SecretBox::SecretBox(std::string keyPath) : m_keyPath(std::move(keyPath)) {}

SecretBox::~SecretBox() {
    sodium_memzero(m_key.data(), m_key.size());
}

std::string SecretBox::DefaultKeyPath() {
    std::string config;
    // Relative values are to be ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        config = xdg;
    else
        config = HomeFolder() + "/.config";
    return config + "/listora/secret.key";
}

std::string SecretBox::LoadKey(bool create) {
    if (m_hasKey)
        return {};
    EnsureSodium();
    // O_NOFOLLOW refuses a symbolic link as the key file, and O_NONBLOCK keeps a pipe of that name
    // from blocking the open.
    int fd = ::open(m_keyPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    // Only a file that does not exist leads to a new key; any other error is reported.
    if (fd < 0 && errno == ENOENT && create) {
        if (std::string problem = CreateKeyFile(m_keyPath, kKeySize); !problem.empty())
            return problem;
        fd = ::open(m_keyPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    }
    if (fd < 0)
        return "cannot open the key file \"" + m_keyPath + "\"";

    std::string problem;
    struct stat info {};
    // The checks use the open descriptor, so they concern the very file that is read afterwards.
    // Loose permissions are tightened, not refused: for mode 0644 the mask 077 leaves 044, so the
    // file is set to 0600.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        problem = "the key file \"" + m_keyPath + "\" is not a regular file";
    else if (info.st_uid != ::geteuid())
        problem = "the key file \"" + m_keyPath + "\" belongs to another user";
    else if (info.st_size != static_cast<off_t>(kKeySize))
        problem = "the key file \"" + m_keyPath + "\" is damaged";
    else if ((info.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0)
        problem = "the key file \"" + m_keyPath + "\" is readable by others and cannot be restricted";
    else if (!ReadExactly(fd, m_key.data(), m_key.size()))
        problem = "cannot read the key file \"" + m_keyPath + "\"";
    ::close(fd);
    // On failure m_hasKey stays false and a partly read key is wiped, so the next call tries
    // again.
    m_hasKey = problem.empty();
    if (!m_hasKey)
        sodium_memzero(m_key.data(), m_key.size());
    return problem;
}

std::string SecretBox::Protect(std::string_view plain) {
    if (plain.empty())
        return {};
    if (std::string problem = LoadKey(true); !problem.empty())
        throw std::runtime_error("Cannot protect a password: " + problem);

    // sodium_pad adds at least one byte, so a full block needs another one: 10 bytes become 32,
    // and 32 become 64.
    std::vector<unsigned char> padded((plain.size() / kPaddingBlock + 1) * kPaddingBlock);
    std::copy(plain.begin(), plain.end(), padded.begin());
    std::size_t paddedSize = 0;
    if (sodium_pad(&paddedSize, padded.data(), plain.size(), kPaddingBlock, padded.size()) != 0) {
        sodium_memzero(padded.data(), padded.size());
        throw std::runtime_error("Cannot protect a password");
    }

    // The layout is nonce, authentication tag, ciphertext. A 10-byte secret takes 24 + 16 + 32 =
    // 72 bytes.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + paddedSize);
    unsigned char* nonce = sealed.data();
    // A fresh nonce for each call means that the same secret gives different text each time, and a
    // nonce must not repeat under one key.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES, padded.data(), paddedSize, nonce, m_key.data());
    sodium_memzero(padded.data(), padded.size());

    // The library's length includes the terminating zero: 72 bytes need 97 characters, cut to 96
    // below.
    std::string encoded(sodium_base64_encoded_len(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), sealed.data(), sealed.size(), sodium_base64_VARIANT_ORIGINAL);
    encoded.resize(encoded.size() - 1); // the terminating zero
    return std::string(kProtectedPrefix) + encoded;
}

std::string SecretBox::Unprotect(std::string_view stored) {
    if (!IsProtected(stored))
        return std::string(stored);
    try {
        // No key is created here, since a new one could not decrypt a value made with another.
        if (!LoadKey(false).empty())
            return {};
    } catch (const std::exception&) {
        return {};
    }
    const std::string_view encoded = stored.substr(kProtectedPrefix.size());
    // An upper bound for the decoded size; the extra 3 covers the rounding of the division. 96
    // characters give 75, enough for 72 bytes.
    std::vector<unsigned char> sealed(encoded.size() / 4 * 3 + 3);
    std::size_t sealedSize = 0;
    const char* end = nullptr;
    // The whole text must decode, with nothing left over. The minimum size also keeps the two
    // subtractions below from wrapping around.
    if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr, &sealedSize, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != encoded.data() + encoded.size() || sealedSize < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return {};

    const std::size_t cipherSize = sealedSize - crypto_secretbox_NONCEBYTES;
    std::vector<unsigned char> padded(cipherSize - crypto_secretbox_MACBYTES);
    // This checks the authentication tag as well, so a wrong key or altered bytes fail here
    // instead of giving garbage.
    if (crypto_secretbox_open_easy(padded.data(), sealed.data() + crypto_secretbox_NONCEBYTES, cipherSize,
                                   sealed.data(), m_key.data()) != 0)
        return {};
    std::size_t plainSize = 0;
    std::string plain;
    if (sodium_unpad(&plainSize, padded.data(), padded.size(), kPaddingBlock) == 0)
        plain.assign(reinterpret_cast<const char*>(padded.data()), plainSize);
    sodium_memzero(padded.data(), padded.size());
    return plain;
}

} // namespace listora
