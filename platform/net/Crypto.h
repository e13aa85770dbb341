#pragma once

#include <string>
#include <string_view>

/// Strings hold bytes here. Every failure is an Error whose text gives away nothing of a key.
namespace Platform::Net {

/// From the system's cryptographic source.
std::string RandomBytes(size_t count);

/// The standard alphabet, with padding.
std::string DecodeBase64(std::string_view text);

/// AES in CBC mode with PKCS#7 padding. Each call starts a new chain from the same vector.
struct Aes {
    static constexpr size_t BlockSize = 16;

    /// 16, 24 or 32 bytes.
    std::string Key;
    std::string Iv = RandomBytes(BlockSize);

    std::string Encrypt(std::string_view plain) const;
    std::string Decrypt(std::string_view cipher) const;
};

/// Both numbers are big-endian.
struct RsaPublicKey {
    std::string Modulus;
    std::string Exponent;

    /// With PKCS#1 v1.5 padding.
    std::string Encrypt(std::string_view plain) const;
};

}  // namespace Platform::Net
