// greekFace() where fontconfig chooses the faces (Linux and other X11 systems).
#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

namespace platform {

QString greekFace()
{
    static const QString family = [] {
        FcCharSet* letters = FcCharSetCreate();
        FcCharSetAddChar(letters, 0x03B6);  // ζ
        FcCharSetAddChar(letters, 0x03BB);  // λ
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        FcPatternAddCharSet(pattern, FC_CHARSET, letters);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        // fontconfig ranks the coverage of the letters above the family, so the best match has
        // them whenever an installed face does.
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        QString name;
        FcCharSet* has = nullptr;
        FcChar8* matched = nullptr;
        if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetIsSubset(letters, has) &&
            FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch)
            name = QString::fromUtf8(reinterpret_cast<const char*>(matched));
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        FcCharSetDestroy(letters);
        return name;
    }();
    return family;
}

}  // namespace platform
