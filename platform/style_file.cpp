/*
 * Turns a packed style file into a StyleData, or std::nullopt if any step fails. unpackStyleFile
 * reads the header with a bounds-checked Reader and checks the CRC-32 over everything before the
 * stored checksum. It then inflates the zlib payload to its recorded length and splits it with a
 * second Reader into the palette block and the sheet block. Last, it parses the palette text into
 * a QPalette, so no partly read style is ever returned.
 */
#include "platform/style_file.h"

#include <QColor>
#include <QMetaEnum>

#include <zlib.h>

#include <cstdint>

namespace platform {
namespace {

constexpr char kMagic[8] = {'V', 'X', 'S', 'T', 'Y', 'L', 'E', '\x1A'};
constexpr std::uint32_t kVersion = 1;

// Reads little-endian integers and byte runs, refusing to run past the end.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

    bool u16(std::uint32_t& v) { return integer(2, v); }
    bool u32(std::uint32_t& v) { return integer(4, v); }
    bool take(std::uint32_t n, QByteArrayView& out)
    {
        // Comparing in 64 bits keeps a length near 2^32 from wrapping; pos_ never passes the size,
        // so the remaining count is never negative, and a refused take leaves pos_ where it was.
        if (n > static_cast<std::uint64_t>(bytes_.size() - pos_)) return false;
        out = bytes_.sliced(pos_, n);
        pos_ += n;
        return true;
    }
    qsizetype pos() const { return pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }

private:
    bool integer(int width, std::uint32_t& v)
    {
        QByteArrayView raw;
        if (!take(static_cast<std::uint32_t>(width), raw)) return false;
        v = 0;
        // Builds the value from the last byte down, so the bytes 01 02 give 0x0201 (513).
        for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(raw[i]);
        return true;
    }

    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};

std::optional<QByteArray> inflatePayload(QByteArrayView packed, std::uint32_t size)
{
    // The buffer is exactly the recorded size: a stream that inflates to more fails inside
    // uncompress, and one that inflates to less fails the outSize check below.
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    uLongf outSize = size;
    const int rc =
        uncompress(reinterpret_cast<Bytef*>(out.data()), &outSize,
                   reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size()));
    if (rc != Z_OK || outSize != size) return std::nullopt;
    return out;
}

std::optional<QPalette> parsePalette(const QString& text)
{
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
    QPalette palette;
    // Start from a full resolve mask, so a window that takes this palette does not fall back
    // to the application's colours for any role.
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = static_cast<QPalette::ColorGroup>(g);
            const auto role = static_cast<QPalette::ColorRole>(r);
            palette.setColor(group, role, palette.color(group, role));
        }

    // Empty lines are dropped but nothing is trimmed, so a space around '=' leaves the key or
    // value unmatched and rejects the whole palette; text with no lines gives the full default
    // palette.
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) return std::nullopt;
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        const qsizetype dot = key.indexOf(u'.');
        const QString roleName = dot < 0 ? key : key.mid(dot + 1);
        bool ok = false;
        const int role = roles.keyToValue(roleName.toLatin1().constData(), &ok);
        if (!ok || role < 0 || role >= QPalette::NColorRoles) return std::nullopt;
        const QColor colour(value);
        if (!value.startsWith(u'#') || !colour.isValid()) return std::nullopt;
        // A bare key such as Text=#000000 sets the role in every group, while
        // Disabled.Text=#808080 sets it in that group only.
        if (dot < 0) {
            palette.setColor(QPalette::All, static_cast<QPalette::ColorRole>(role), colour);
        } else {
            const int group = groups.keyToValue(key.left(dot).toLatin1().constData(), &ok);
            // Only groups below NColorGroups are accepted, so a prefix such as All or Current
            // rejects the palette.
            if (!ok || group < 0 || group >= QPalette::NColorGroups) return std::nullopt;
            palette.setColor(static_cast<QPalette::ColorGroup>(group), static_cast<QPalette::ColorRole>(role),
                             colour);
        }
    }
    return palette;
}

}  // namespace

std::optional<StyleData> unpackStyleFile(const QByteArray& bytes)
{
    Reader in(bytes);
    QByteArrayView magic;
    std::uint32_t version = 0;
    std::uint32_t nameLength = 0;
    QByteArrayView name;
    std::uint32_t payloadSize = 0;
    std::uint32_t packedSize = 0;
    QByteArrayView packed;
    if (!in.take(sizeof kMagic, magic) || magic != QByteArrayView(kMagic, sizeof kMagic)) return std::nullopt;
    if (!in.u16(version) || version != kVersion) return std::nullopt;
    // A name of length zero is refused before any name bytes are taken.
    if (!in.u16(nameLength) || nameLength == 0 || !in.take(nameLength, name)) return std::nullopt;
    if (!in.u32(payloadSize) || !in.u32(packedSize) || !in.take(packedSize, packed)) return std::nullopt;
    // The checksum covers every byte from the magic through the compressed payload, and any byte
    // left after the stored CRC makes the file fail.
    const qsizetype checked = in.pos();
    std::uint32_t storedCrc = 0;
    if (!in.u32(storedCrc) || !in.atEnd()) return std::nullopt;
    const auto crc = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(checked)));
    if (crc != storedCrc) return std::nullopt;

    // The payload is inflated only after the checksum has matched.
    const std::optional<QByteArray> payload = inflatePayload(packed, payloadSize);
    if (!payload) return std::nullopt;
    Reader blocks(*payload);
    std::uint32_t paletteSize = 0;
    std::uint32_t sheetSize = 0;
    QByteArrayView paletteText;
    QByteArrayView sheetText;
    // The inflated payload must hold exactly the palette block and then the sheet block, each
    // after a 4-byte length, with nothing after them.
    if (!blocks.u32(paletteSize) || !blocks.take(paletteSize, paletteText) || !blocks.u32(sheetSize) ||
        !blocks.take(sheetSize, sheetText) || !blocks.atEnd())
        return std::nullopt;

    std::optional<QPalette> palette = parsePalette(QString::fromUtf8(paletteText));
    if (!palette) return std::nullopt;
    return StyleData{QString::fromUtf8(name), *palette, QString::fromUtf8(sheetText)};
}

}  // namespace platform
