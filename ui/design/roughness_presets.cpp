/*
 * Reads the roughness presets from the picture tables of a TForm2 window that is never shown, and
 * formats a preset as a list label or as the text of the field ks, with the window's decimal
 * separator.
 */
#include "ui/design/roughness_presets.h"

#include "design/fittings.h"
#include "ui/design/picture_data.h"
#include "ui/info/form2.h"

namespace ui {

std::vector<design::RoughnessPreset> roughnessPresetsFromPicture()
{
    // The info window itself, unshown: its layout names the picture and its drawing.
    const TForm2 window;
    std::vector<design::RoughnessPreset> out;
    // Each table of each picture is offered to design::roughnessPresets in page and picture order,
    // and the presets keep that order.
    for (const design::PictureTexts& picture : pictureTexts(window))
        for (const design::PictureTableText& table : picture.tables) {
            const auto presets = design::roughnessPresets(table);
            out.insert(out.end(), presets.begin(), presets.end());
        }
    return out;
}

QString presetLabel(const design::RoughnessPreset& preset, QChar decimalSeparator)
{
    return QString::fromStdU16String(preset.material) + QStringLiteral(" – ") +
        QString::fromStdU16String(preset.surface) + QStringLiteral(": ") +
        presetKs(preset, decimalSeparator) + QStringLiteral(" mm");
}

QString presetKs(const design::RoughnessPreset& preset, QChar decimalSeparator)
{
    // Only ks is formatted here; presetLabel builds on this text.
    return QString::fromStdU16String(design::decimalText(preset.ks, decimalSeparator.unicode()));
}

}  // namespace ui
