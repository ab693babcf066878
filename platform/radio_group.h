#pragma once
// RadioGroup: a caption and radio buttons in one column, evenly spread over the client
// area like the classic radio group.
//
// itemIndex is the selected item, -1 when none is selected. itemClicked() is emitted when
// the user selects an item (mouse click, arrow keys, Space), never when itemIndex is set by
// code. The arrow keys move the selection within the group; Tab enters the group at the
// selected item and leaves it with the next Tab. The buttons inherit the group's font. To
// assistive technology the items are radio buttons that report whether they are checked.
//
// An itemIndex set while the group has no items yet is kept and applied by setItems, so a
// stored layout may give the two properties in either order.

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

namespace platform {

class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

public:
    explicit RadioGroup(QWidget* parent = nullptr);
    ~RadioGroup() override;

    QStringList items() const;
    void setItems(const QStringList& items);
    int itemIndex() const;
    void setItemIndex(int index);

    QRadioButton* button(int index) const;
    int count() const;

signals:
    void itemClicked();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void arrangeButtons();
    void updateFocusPolicies();
    void select(int index);
    void userSelected(int index);
    void moveSelection(int step);

    QList<QRadioButton*> buttons_;
    int itemIndex_ = -1;
    int pendingIndex_ = -1;
};

}  // namespace platform
