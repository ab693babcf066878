// style_pack: packs a window style into the program's style file.
//
//   style_pack <style name> <palette file> <style sheet file> <output file>
//
// The style file (all integers little-endian):
//   offset  size  field
//   0       8     magic "VXSTYLE\x1A"
//   8       2     format version (1)
//   10      2     length n of the style name in bytes
//   12      n     style name, UTF-8 ("Iceberg Classico")
//   12+n    4     length of the inflated payload in bytes
//   16+n    4     length c of the compressed payload in bytes
//   20+n    c     payload, one zlib stream
//   20+n+c  4     CRC-32 of every byte before it
// The inflated payload holds two UTF-8 blocks, each preceded by its length as 4 bytes:
// the palette ("Role=#rrggbb" or "Group.Role=#rrggbb", one a line) and the Qt style sheet.
// The palette file may hold blank lines and comment lines starting with "#"; they and the
// blanks around "=" are dropped here. Everything else is checked when the program loads the
// style.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

bool readFile(const char* path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void putU16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void putU32(Bytes& b, std::uint32_t v)
{
    putU16(b, v & 0xFFFF);
    putU16(b, v >> 16);
}

void putBytes(Bytes& b, const std::string& s)
{
    b.insert(b.end(), s.begin(), s.end());
}

std::string trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Reduces the palette source to "Key=Value" lines; false on a line without "=".
bool normalisePalette(const std::string& source, std::string& out, int& badLine)
{
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        const auto eq = t.find('=');
        if (eq == std::string::npos) {
            badLine = number;
            return false;
        }
        out += trim(t.substr(0, eq)) + "=" + trim(t.substr(eq + 1)) + "\n";
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: style_pack <style name> <palette> <style sheet> <output>\n");
        return 2;
    }
    const std::string name = argv[1];
    std::string paletteSource;
    std::string sheet;
    if (!readFile(argv[2], paletteSource) || !readFile(argv[3], sheet)) {
        std::fprintf(stderr, "style_pack: cannot read %s or %s\n", argv[2], argv[3]);
        return 1;
    }
    std::string palette;
    int badLine = 0;
    if (!normalisePalette(paletteSource, palette, badLine)) {
        std::fprintf(stderr, "%s:%d: expected Role=#rrggbb\n", argv[2], badLine);
        return 1;
    }
    if (name.empty() || name.size() > 0xFFFF) {
        std::fprintf(stderr, "style_pack: bad style name\n");
        return 1;
    }

    Bytes payload;
    putU32(payload, static_cast<std::uint32_t>(palette.size()));
    putBytes(payload, palette);
    putU32(payload, static_cast<std::uint32_t>(sheet.size()));
    putBytes(payload, sheet);

    uLongf packedSize = compressBound(static_cast<uLong>(payload.size()));
    Bytes packed(packedSize);
    if (compress2(packed.data(), &packedSize, payload.data(), static_cast<uLong>(payload.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        std::fprintf(stderr, "style_pack: compression failed\n");
        return 1;
    }
    packed.resize(packedSize);

    Bytes file;
    putBytes(file, std::string("VXSTYLE\x1A", 8));
    putU16(file, 1);
    putU16(file, static_cast<std::uint32_t>(name.size()));
    putBytes(file, name);
    putU32(file, static_cast<std::uint32_t>(payload.size()));
    putU32(file, static_cast<std::uint32_t>(packed.size()));
    file.insert(file.end(), packed.begin(), packed.end());
    putU32(file, static_cast<std::uint32_t>(crc32(0L, file.data(), static_cast<uInt>(file.size()))));

    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) {
        std::fprintf(stderr, "style_pack: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
