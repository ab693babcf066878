// An unsigned integer of up to 17 920 bits on the stack, for the exact conversion from binary
// to decimal: large enough for m · 2^e · 10^s with a 64-bit m over the whole extended range.
// It offers only what that conversion uses; sizes beyond the capacity are not checked.
//
//   BigInt x(3);  x.mulPow5(2);   // 75
//   x.shiftLeft(2);               // 300
//   bool sticky = false;
//   x.divPow10(2, sticky);        // 3, sticky stays false
#pragma once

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

class BigInt {
public:
    explicit BigInt(std::uint64_t v);

    void mulSmall(std::uint32_t f);
    void mulPow5(int n);
    // Divides by f, rounding down; returns the remainder.
    std::uint32_t divSmall(std::uint32_t f);
    // Divides by 10^t, rounding down; sticky is set when a nonzero remainder was dropped.
    void divPow10(int t, bool& sticky);

    void shiftLeft(int bits);
    // Shifts right, rounding down. half: the highest dropped bit; sticky is set when any lower
    // dropped bit is 1.
    void shiftRight(int bits, bool& half, bool& sticky);

    void addOne();

    bool isOdd() const { return size_ > 0 && (limbs_[0] & 1u); }
    bool fitsUint64() const { return size_ <= 2; }
    std::uint64_t toUint64() const;  // the low 64 bits

private:
    void trim();

    std::array<std::uint32_t, 560> limbs_;
    int size_ = 0;
};

}  // namespace calc
