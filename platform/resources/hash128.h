#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// A 128-bit content hash, printed as 32 lower-case hex digits. Zero is "no hash": parsing
// anything but exactly 32 hex digits gives zero, so callers need only test isValid().
class Hash128 {
public:
    Hash128() = default;
    explicit Hash128(const std::array<uint8_t, 16>& bytes) : bytes_(bytes) {}

    static Hash128 Parse(std::string_view hex);
    // The first 128 bits of the SHA-256 of the bytes: what the pack builder writes and the
    // pack cache checks downloads against.
    static Hash128 Of(std::span<const uint8_t> bytes);

    bool isValid() const;
    std::string ToString() const;
    const std::array<uint8_t, 16>& bytes() const { return bytes_; }
    bool operator==(const Hash128&) const = default;

private:
    std::array<uint8_t, 16> bytes_{};
};

}  // namespace platform
