#include "calc/big_integer.h"

#include <algorithm>
#include <bit>

namespace calc {

namespace {
constexpr int kPow5PerLimb = 13;  // 5^13 is the largest power of five below 2^32
constexpr int kPow10PerLimb = 9;  // 10^9 likewise for ten

std::uint32_t pow10Small(int n)
{
    return static_cast<std::uint32_t>(kPow5[n] << n);
}
}  // namespace

BigInt::BigInt(std::uint64_t v)
{
    limbs_[0] = static_cast<std::uint32_t>(v);
    limbs_[1] = static_cast<std::uint32_t>(v >> 32);
    size_ = limbs_[1] ? 2 : (limbs_[0] ? 1 : 0);
}

void BigInt::mulSmall(std::uint32_t f)
{
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
        const std::uint64_t p = static_cast<std::uint64_t>(limbs_[i]) * f + carry;
        limbs_[i] = static_cast<std::uint32_t>(p);
        carry = p >> 32;
    }
    if (carry) limbs_[size_++] = static_cast<std::uint32_t>(carry);
}

void BigInt::mulPow5(int n)
{
    for (; n >= kPow5PerLimb; n -= kPow5PerLimb) mulSmall(static_cast<std::uint32_t>(kPow5[kPow5PerLimb]));
    if (n > 0) mulSmall(static_cast<std::uint32_t>(kPow5[n]));
}

std::uint32_t BigInt::divSmall(std::uint32_t f)
{
    std::uint64_t rem = 0;
    for (int i = size_ - 1; i >= 0; --i) {
        const std::uint64_t cur = (rem << 32) | limbs_[i];
        limbs_[i] = static_cast<std::uint32_t>(cur / f);
        rem = cur % f;
    }
    trim();
    return static_cast<std::uint32_t>(rem);
}

void BigInt::divPow10(int t, bool& sticky)
{
    for (; t >= kPow10PerLimb; t -= kPow10PerLimb)
        if (divSmall(pow10Small(kPow10PerLimb))) sticky = true;
    if (t > 0 && divSmall(pow10Small(t))) sticky = true;
}

void BigInt::shiftLeft(int bits)
{
    const int words = bits / 32, rest = bits % 32;
    if (size_ == 0) return;
    if (rest) {
        std::uint32_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint32_t v = limbs_[i];
            limbs_[i] = (v << rest) | carry;
            carry = v >> (32 - rest);
        }
        if (carry) limbs_[size_++] = carry;
    }
    if (words) {
        for (int i = size_ - 1; i >= 0; --i) limbs_[i + words] = limbs_[i];
        for (int i = 0; i < words; ++i) limbs_[i] = 0;
        size_ += words;
    }
}

void BigInt::shiftRight(int bits, bool& half, bool& sticky)
{
    half = false;
    if (bits <= 0) return;
    const int words = bits / 32, rest = bits % 32;
    // The bit just below the cut.
    const int hb = bits - 1;
    if (hb / 32 < size_) half = (limbs_[hb / 32] >> (hb % 32)) & 1u;
    for (int i = 0; i < hb / 32 && i < size_; ++i)
        if (limbs_[i]) sticky = true;
    if (hb / 32 < size_ && (limbs_[hb / 32] & ((1u << (hb % 32)) - 1u))) sticky = true;
    if (words >= size_) {
        size_ = 0;
        return;
    }
    for (int i = 0; i + words < size_; ++i) {
        std::uint32_t v = limbs_[i + words] >> rest;
        if (rest && i + words + 1 < size_) v |= limbs_[i + words + 1] << (32 - rest);
        limbs_[i] = v;
    }
    size_ -= words;
    trim();
}

void BigInt::addOne()
{
    for (int i = 0; i < size_; ++i)
        if (++limbs_[i] != 0) return;
    limbs_[size_++] = 1;
}

void BigInt::subtract(const BigInt& b)
{
    std::uint32_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
        const std::uint64_t d =
            static_cast<std::uint64_t>(limbs_[i]) - (i < b.size_ ? b.limbs_[i] : 0) - borrow;
        limbs_[i] = static_cast<std::uint32_t>(d);
        borrow = static_cast<std::uint32_t>(d >> 63);
    }
    trim();
}

int BigInt::compare(const BigInt& b) const
{
    if (size_ != b.size_) return size_ < b.size_ ? -1 : 1;
    for (int i = size_ - 1; i >= 0; --i)
        if (limbs_[i] != b.limbs_[i]) return limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}

int BigInt::bitLength() const
{
    return size_ == 0 ? 0 : 32 * (size_ - 1) + std::bit_width(limbs_[size_ - 1]);
}

Uint128 BigInt::low128() const
{
    Uint128 v = 0;
    for (int i = std::min(size_, 4) - 1; i >= 0; --i) v = (v << 32) | limbs_[i];
    return v;
}

void BigInt::trim()
{
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
}

}  // namespace calc
