#pragma once
// CapacityTable: the capacity table of the window "Bemessung": for each pipe (rows) and each
// slope (column pairs) the full-flow rate Q in l/s and the velocity v in m/s of the slope mode
// (the main window's calculation with the bottom slope given), with the ks given. The texts are
// those of velarix-cli --table: the window's result texts, a flow above 1 m³/s (which the window
// shows in m³/s) in whole l/s by moving the separator. A cell that fails shows "Fehler" and
// its message goes to messages() once for all cells that share it.
//
// The table is read-only; Ctrl+C (and copy()) puts the whole table on the clipboard as
// tab-separated text with the window's decimal separator, a spreadsheet's paste: the header
// "Rohr", "D [mm]", then "Q [l/s] bei I = 4 ‰" and "v [m/s] bei I = 4 ‰" for each slope, and one
// line per pipe.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstddef>
#include <vector>

#include "calc/flow_solver.h"

class QTableWidget;

namespace design {
struct Catalogue;
}

namespace ui {

struct CapacityPipe {
    QString name;      // "PE 100 SDR 11 da 160", or "DN 150"; may be empty
    QString diameter;  // inner diameter in mm, as the field D takes it: "130,8"
};

// The rows of a catalogue in its order, named as it names them, each inner diameter with the
// separator given: "PE 100 SDR 11 da 160", "130.8" -> {"PE 100 SDR 11 da 160", "130,8"}.
std::vector<CapacityPipe> capacityPipes(const design::Catalogue& catalogue, QChar decimalSeparator);

struct CapacityQuestion {
    QString ks;                                  // mm
    std::vector<CapacityPipe> pipes;             // rows
    QStringList slopes;                          // columns, in slopeUnit
    bool slopePerMille = false;                  // the slopes in ‰ (else %)
    double viscosity = calc::kViscosityOfWater;  // m²/s
    QChar decimalSeparator = u',';
};

// At most this many cells (pipes × slopes); a larger table is refused, as velarix-cli refuses it.
inline constexpr std::size_t kMaxCapacityCells = 100'000;

class CapacityTable : public QWidget {
    Q_OBJECT

public:
    explicit CapacityTable(QWidget* parent = nullptr);

    // Computes every cell. A question of more than kMaxCapacityCells cells leaves the table empty
    // with the reason in messages(); a ks or diameter that is no number fails its cells.
    void setQuestion(const CapacityQuestion& question);

    // The cell texts: row, column pair c, 0 for Q and 1 for v.
    QString cellText(int row, int slope, int quantity) const;
    int pipeCount() const;
    int slopeCount() const;
    // Messages in German, one per kind, with the number of cells and the first and last.
    QStringList messages() const { return messages_; }

    // The table as tab-separated lines (header first), decimal separator as the question's.
    QString tabSeparated() const;
    void copy() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* table_ = nullptr;
    CapacityQuestion question_;
    std::vector<std::vector<std::array<QString, 2>>> cells_;
    QStringList messages_;
};

}  // namespace ui
