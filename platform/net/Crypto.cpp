/*
 * Wraps OpenSSL's AES, RSA, base64 and random bytes in functions that take and return strings of
 * bytes. Every OpenSSL object is held by an owning pointer, and a failed check throws, so nothing
 * leaks on the way out. Output buffers are made large enough first and cut to the length that was
 * really written.
 */
#include "platform/net/Crypto.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <memory>

#include "platform/core/Errors.h"

namespace Platform::Net {
namespace {

// OpenSSL queues its errors per thread. The queue is emptied before the throw, so that a later
// call on this thread does not find stale entries.
void Require(bool succeeded, const char* failure) {
    if (!succeeded) {
        ERR_clear_error();
        throw Error(failure);
    }
}

// A null resource throws here, so callers can use the result without checking it.
template <typename Resource>
std::unique_ptr<Resource, void (*)(Resource*)> Own(Resource* resource, void (*free)(Resource*)) {
    Require(resource != nullptr, "The cryptography library refused an operation.");
    return {resource, free};
}

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

int SizeOf(std::string_view bytes) {
    return static_cast<int>(bytes.size());
}

// One path serves both directions, as `encrypt` alone picks which way the cipher runs.
std::string RunCipher(const Aes& aes, std::string_view input, bool encrypt) {
    const EVP_CIPHER* cipher = aes.Key.size() == 16   ? EVP_aes_128_cbc()
                               : aes.Key.size() == 24 ? EVP_aes_192_cbc()
                               : aes.Key.size() == 32 ? EVP_aes_256_cbc()
                                                      : nullptr;
    // OpenSSL takes the key and the vector as bare pointers and reads as many bytes as the cipher
    // needs, so their lengths must be checked before the call.
    Require(cipher && aes.Iv.size() == Aes::BlockSize, "The AES key or vector has a wrong length.");
    const auto context = Own(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes: 5 bytes of input become 16, and 16 become 32. One block more
    // than the input is thus enough either way.
    std::string output(input.size() + Aes::BlockSize, '\0');
    int body = 0, tail = 0;
    // The final step writes the last block straight after the body. When decrypting, it also
    // checks the padding, and fails if that or the input's length does not fit.
    Require(EVP_CipherInit_ex(context.get(), cipher, nullptr, In(aes.Key), In(aes.Iv), encrypt) &&
                EVP_CipherUpdate(context.get(), Out(output), &body, In(input), SizeOf(input)) &&
                EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail),
            "The data does not fit the AES key.");
    output.resize(body + tail);
    return output;
}

// The builder keeps only pointers to the two numbers until it is turned into parameters, so both
// must outlive that step. The loaded key has its own copy.
auto LoadKey(const RsaPublicKey& key) {
    const auto modulus = Own(BN_bin2bn(In(key.Modulus), SizeOf(key.Modulus), nullptr), BN_free);
    const auto exponent = Own(BN_bin2bn(In(key.Exponent), SizeOf(key.Exponent), nullptr), BN_free);
    const auto builder = Own(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get());
    OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get());
    const auto parameters = Own(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
    const auto context =
        Own(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* loaded = nullptr;
    Require(
        EVP_PKEY_fromdata_init(context.get()) > 0 &&
            EVP_PKEY_fromdata(context.get(), &loaded, EVP_PKEY_PUBLIC_KEY, parameters.get()) > 0,
        "The RSA public key is not valid.");
    return Own(loaded, EVP_PKEY_free);
}

}  // namespace

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    Require(RAND_bytes(Out(bytes), SizeOf(bytes)) == 1, "The system has no random source.");
    return bytes;
}

// Four characters give at most three bytes, so a buffer as long as the text is ample.
std::string DecodeBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    const auto context = Own(EVP_ENCODE_CTX_new(), EVP_ENCODE_CTX_free);
    EVP_DecodeInit(context.get());
    int body = 0, tail = 0;
    // An update returns 0 once it has met the end of the data and 1 when it could take more, so
    // only a negative result is an error. The final step refuses an incomplete group of four.
    Require(EVP_DecodeUpdate(context.get(), Out(bytes), &body, In(text), SizeOf(text)) >= 0 &&
                EVP_DecodeFinal(context.get(), Out(bytes) + body, &tail) > 0,
            "The text is not base64.");
    bytes.resize(body + tail);
    return bytes;
}

std::string Aes::Encrypt(std::string_view plain) const {
    return RunCipher(*this, plain, true);
}

std::string Aes::Decrypt(std::string_view cipher) const {
    return RunCipher(*this, cipher, false);
}

// The padding takes at least 11 bytes, so a modulus of 256 bytes leaves room for 245 bytes of
// data. The padding is random, so the same data encrypts differently each time.
std::string RsaPublicKey::Encrypt(std::string_view plain) const {
    Require(!Modulus.empty(), "No RSA public key is set.");
    const auto key = LoadKey(*this);
    const auto context = Own(EVP_PKEY_CTX_new(key.get(), nullptr), EVP_PKEY_CTX_free);
    std::string cipher(Modulus.size(), '\0');
    // Goes in as the room available and comes out as the bytes written, which are fewer if the
    // modulus has leading zero bytes.
    size_t size = cipher.size();
    Require(EVP_PKEY_encrypt_init(context.get()) > 0 &&
                EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) > 0 &&
                EVP_PKEY_encrypt(context.get(), Out(cipher), &size, In(plain), plain.size()) > 0,
            "The data does not fit the RSA public key.");
    cipher.resize(size);
    return cipher;
}

}  // namespace Platform::Net
