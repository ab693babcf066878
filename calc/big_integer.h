#pragma once
// An unsigned integer of up to 23 040 bits on the stack, for the exact conversions between
// binary and decimal: large enough for m · 2^e · 10^s with a 64-bit m over the whole extended
// range, and for 5^s with s up to 9900, the largest power of ten that a text can divide by
// without its value falling below the extended range. It offers only what those conversions use;
// sizes beyond the capacity are not checked.
//
//   BigInt x(3);  x.mulPow5(2);   // 75
//   x.shiftLeft(2);               // 300
//   bool sticky = false;
//   x.divPow10(2, sticky);        // 3, sticky stays false

#include <array>
#include <cstdint>

namespace calc {

// 5^0 … 5^27, the powers of five that fit 64 bits.
inline constexpr std::array<std::uint64_t, 28> kPow5 = [] {
    std::array<std::uint64_t, 28> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();

__extension__ typedef unsigned __int128 Uint128;

class BigInt {
public:
    explicit BigInt(std::uint64_t v);

    void mulSmall(std::uint64_t f);
    void mulPow5(int n);
    // Divides by f, rounding down; returns the remainder.
    std::uint64_t divSmall(std::uint64_t f);
    // Divides by 10^t, rounding down; sticky is set when a nonzero remainder was dropped.
    void divPow10(int t, bool& sticky);

    void shiftLeft(int bits);
    // Shifts right, rounding down. half: the highest dropped bit; sticky is set when any lower
    // dropped bit is 1.
    void shiftRight(int bits, bool& half, bool& sticky);

    void addOne();
    // *this − b, for b <= *this.
    void subtract(const BigInt& b);
    // Below zero, zero or above zero as *this is below, equal to or above b.
    int compare(const BigInt& b) const;

    bool isZero() const { return size_ == 0; }
    bool isOdd() const { return size_ > 0 && (limbs_[0] & 1u); }
    int bitLength() const;
    Uint128 low128() const;

private:
    void trim();

    std::array<std::uint64_t, 360> limbs_;
    int size_ = 0;
};

}  // namespace calc
