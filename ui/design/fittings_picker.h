#pragma once
// FittingsPicker: the dialog "Formstücke", where Σζ is put together from the fittings of the
// loss-coefficient pictures (the info window "Örtliche Verluste") and the outlet.
//
// The list is read from those pictures' texts (fittingsFromPictures), so it always shows what
// the pictures show. One row per fitting: its page, its name, its ζ and a count. A fitting for
// which the picture gives a range or a formula has no ζ of its own: its ζ cell is empty and
// editable, and its tooltip and accessible description give the range or formula; the name's give
// them too, and what velocity the picture refers ζ to where it says so. The filter
// field above the list shows only the rows whose page or name holds each of its words.
//
// Keyboard: the filter has the focus first (Alt+S); Down moves into the list. In the list "+"
// and "-" change the current row's count, a digit starts typing it, F2 edits the current cell
// (count or, where there is none, ζ). The sum Σζ under the list follows every change, as exact
// decimal text with the window's decimal separator (design::zetaSum), or says why there is none.
// Enter or "Übernehmen" accepts (only with a sum), Escape or "Abbrechen" rejects.
//
// After acceptance: zetaText() is the sum for the field ζ, chosen() the fittings with a count,
// for the report. setChosen() brings back an earlier choice (counts and typed ζ).

#include <QDialog>
#include <QString>

#include <vector>

#include "design/fittings.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace ui {

// The fittings of the info window's pictures, page by page in tab order, and the outlet last.
std::vector<design::Fitting> fittingsFromPictures();

class FittingsPicker : public QDialog {
    Q_OBJECT

public:
    // decimalSeparator: the window's, for the sum and for a typed ζ.
    explicit FittingsPicker(QChar decimalSeparator, QWidget* parent = nullptr);
    // A list of fittings of one's own (tests).
    FittingsPicker(std::vector<design::Fitting> fittings, QChar decimalSeparator, QWidget* parent = nullptr);
    ~FittingsPicker() override;

    const std::vector<design::Fitting>& fittings() const { return fittings_; }

    // The fittings with a count above 0 and the ζ used for each.
    std::vector<design::FittingCount> chosen() const;
    void setChosen(const std::vector<design::FittingCount>& chosen);

    // The sum for the field ζ ("0" with nothing chosen); empty while the choice has a problem.
    QString zetaText() const { return sum_; }
    // Why there is no sum (German, naming the fitting); empty with a sum.
    QString problem() const { return problem_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void applyFilter(const QString& text);
    void changeCount(int row, int delta);
    void itemChanged(QTableWidgetItem* item);
    void updateSum();

    std::vector<design::Fitting> fittings_;
    QChar separator_;
    QLineEdit* filter_ = nullptr;
    QTableWidget* list_ = nullptr;
    QLabel* sumLabel_ = nullptr;
    QPushButton* acceptButton_ = nullptr;
    QString sum_, problem_;
    bool updating_ = false;
};

}  // namespace ui
