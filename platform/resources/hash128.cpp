/*
 * Turns a 16-byte hash into hex text and back, and derives one from raw bytes, with failures
 * reported as the all-zero value.
 */
#include "platform/resources/hash128.h"

#include <openssl/evp.h>

namespace platform {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Hash128 Hash128::Parse(std::string_view hex) {
    if (hex.size() != 32) return {};
    std::array<uint8_t, 16> b{};
    for (size_t i = 0; i < 16; ++i) {
        const int hi = HexValue(hex[2 * i]);
        const int lo = HexValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return {};
        // The first digit of each pair is the high half, so "a7" gives 10 * 16 + 7 = 167.
        b[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Hash128(b);
}

Hash128 Hash128::Of(std::span<const uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    std::array<uint8_t, 16> b{};
    // EVP_Digest returns 1 on success. Requiring 16 bytes keeps the loop below within what the
    // digest wrote, and a failure gives the value isValid rejects.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length < 16)
        return {};
    for (size_t i = 0; i < 16; ++i) b[i] = digest[i];
    return Hash128(b);
}

bool Hash128::isValid() const {
    for (uint8_t v : bytes_)
        if (v != 0) return true;
    return false;
}

std::string Hash128::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(32, '0');
    for (size_t i = 0; i < 16; ++i) {
        out[2 * i] = kDigits[bytes_[i] >> 4];
        out[2 * i + 1] = kDigits[bytes_[i] & 15];
    }
    return out;
}

}  // namespace platform
