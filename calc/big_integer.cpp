/*
 * Fixed-capacity unsigned arithmetic on 64-bit limbs, least significant first, with size_ counting
 * the limbs in use. Every operation leaves the top limb nonzero, and zero has no limbs; compare
 * and bitLength depend on this. Multiplications and divisions by large powers are split into steps
 * whose factor fits one limb.
 */
#include "calc/big_integer.h"

#include <bit>

namespace calc {

namespace {
constexpr int kPow5PerLimb = 27;   // 5^27 is the largest power of five below 2^64
constexpr int kPow10PerLimb = 19;  // 10^19 likewise for ten
}  // namespace

BigInt::BigInt(std::uint64_t v)
{
    limbs_[0] = v;
    // Zero gets size 0, so it has no limbs.
    size_ = v ? 1 : 0;
}

void BigInt::mulSmall(std::uint64_t f)
{
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
        // The 128-bit product holds limb·f plus carry without overflow; its high half carries into
        // the next limb.
        const Uint128 p = static_cast<Uint128>(limbs_[i]) * f + carry;
        limbs_[i] = static_cast<std::uint64_t>(p);
        carry = static_cast<std::uint64_t>(p >> 64);
    }
    if (carry) limbs_[size_++] = carry;
}

void BigInt::mulPow5(int n)
{
    // Takes n in chunks of 27. For example, n = 60 is two multiplications by 5^27 and then one by
    // 5^6.
    for (; n >= kPow5PerLimb; n -= kPow5PerLimb) mulSmall(kPow5[kPow5PerLimb]);
    if (n > 0) mulSmall(kPow5[n]);
}

std::uint64_t BigInt::divSmall(std::uint64_t f)
{
    std::uint64_t rem = 0;
    for (int i = size_ - 1; i >= 0; --i) {
        // Long division from the top limb down: the remainder so far forms the high half of the
        // next dividend.
        const Uint128 cur = (static_cast<Uint128>(rem) << 64) | limbs_[i];
        limbs_[i] = static_cast<std::uint64_t>(cur / f);
        rem = static_cast<std::uint64_t>(cur % f);
    }
    trim();
    return rem;
}

void BigInt::divPow10(int t, bool& sticky)
{
    // Dividing by 10^19 in turn, each step rounding down, gives the same floor as one division by
    // 10^t. Any nonzero remainder on the way means the whole remainder is nonzero.
    for (; t >= kPow10PerLimb; t -= kPow10PerLimb)
        if (divSmall(kPow5[kPow10PerLimb] << kPow10PerLimb)) sticky = true;
    if (t > 0 && divSmall(kPow5[t] << t)) sticky = true;  // 10^t = 5^t · 2^t
}

void BigInt::shiftLeft(int bits)
{
    const int words = bits / 64, rest = bits % 64;
    if (size_ == 0) return;
    // Shifts bits within limbs first, then moves whole limbs up.
    if (rest) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t v = limbs_[i];
            limbs_[i] = (v << rest) | carry;
            carry = v >> (64 - rest);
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
    const int words = bits / 64, rest = bits % 64;
    // The bit just below the cut.
    const int hb = bits - 1;
    if (hb / 64 < size_) half = (limbs_[hb / 64] >> (hb % 64)) & 1u;
    for (int i = 0; i < hb / 64 && i < size_; ++i)
        if (limbs_[i]) sticky = true;
    if (hb / 64 < size_ && (limbs_[hb / 64] & ((std::uint64_t{1} << (hb % 64)) - 1u))) sticky = true;
    if (words >= size_) {
        size_ = 0;
        return;
    }
    for (int i = 0; i + words < size_; ++i) {
        std::uint64_t v = limbs_[i + words] >> rest;
        if (rest && i + words + 1 < size_) v |= limbs_[i + words + 1] << (64 - rest);
        limbs_[i] = v;
    }
    size_ -= words;
    trim();
}

void BigInt::addOne()
{
    for (int i = 0; i < size_; ++i)
        if (++limbs_[i] != 0) return;
    // Reached only when every limb wrapped to zero, or when the value was zero.
    limbs_[size_++] = 1;
}

void BigInt::subtract(const BigInt& b)
{
    std::uint64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
        const Uint128 d = static_cast<Uint128>(limbs_[i]) - (i < b.size_ ? b.limbs_[i] : 0) - borrow;
        limbs_[i] = static_cast<std::uint64_t>(d);
        // A wrapped difference sets the high half, so bit 64 is the borrow. The result is valid
        // only when b <= *this.
        borrow = static_cast<std::uint64_t>(d >> 64) & 1;
    }
    trim();
}

int BigInt::compare(const BigInt& b) const
{
    // With both values trimmed, more limbs means a larger value.
    if (size_ != b.size_) return size_ < b.size_ ? -1 : 1;
    for (int i = size_ - 1; i >= 0; --i)
        if (limbs_[i] != b.limbs_[i]) return limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}

int BigInt::bitLength() const
{
    // For example, two limbs with a top limb of 5 give 64 + 3 = 67 bits.
    return size_ == 0 ? 0 : 64 * (size_ - 1) + static_cast<int>(std::bit_width(limbs_[size_ - 1]));
}

Uint128 BigInt::low128() const
{
    return (size_ > 0 ? limbs_[0] : 0) | (size_ > 1 ? static_cast<Uint128>(limbs_[1]) << 64 : 0);
}

void BigInt::trim()
{
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
}

}  // namespace calc
