#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace listora {

// Protects short secrets (passwords) kept in the settings file with a key that only the current
// user can read, stored in a file of its own outside the settings file. A protected value is the
// prefix kProtectedPrefix followed by the base64 of nonce and ciphertext; the plain length is
// hidden by padding.
class SecretBox {
public:
    static constexpr std::string_view kProtectedPrefix = "{secretbox}";

    // The key file is created on the first Protect call when it does not exist yet.
    explicit SecretBox(std::string keyPath);
    ~SecretBox();
    SecretBox(const SecretBox&) = delete;
    SecretBox& operator=(const SecretBox&) = delete;

    // ${XDG_CONFIG_HOME:-$HOME/.config}/listora/secret.key
    static std::string DefaultKeyPath();

    const std::string& KeyPath() const { return m_keyPath; }

    static bool IsProtected(std::string_view stored) {
        return stored.substr(0, kProtectedPrefix.size()) == kProtectedPrefix;
    }

    // An empty secret stays empty. Throws std::runtime_error when the key cannot be made or read.
    std::string Protect(std::string_view plain);

    // A protected value is decrypted; one that does not decrypt (another key, damaged text, no
    // key) reads as empty. A value without the prefix is a plain one from an older settings file
    // and is returned as it is.
    std::string Unprotect(std::string_view stored);

private:
    static constexpr std::size_t kKeySize = 32;

    // Empty on success, else what went wrong (never the key or a secret).
    std::string LoadKey(bool create);

    std::string m_keyPath;
    std::array<std::uint8_t, kKeySize> m_key{};
    bool m_hasKey = false;
};

} // namespace listora
