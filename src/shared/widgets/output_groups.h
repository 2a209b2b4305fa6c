#pragma once
#include <QDialog>
#include <QStringList>

class QListWidget;
class QStackedLayout;
class QWidget;

namespace morvel {

// Output windows that a group window may show: a program registers each such window when it
// makes it (top-level windows of the program are found as well).
void register_output_window(QWidget* window);
// The program's window of that name (object name, or "T" + name for form names); null when none.
// Two groups may name different windows alike: a registered window inside `owner` comes first.
QWidget* find_output_window(const QString& name, const QWidget* owner = nullptr);

// One entry of a group: the window name and its title in the list.
struct OutputEntry {
    QString window_name;
    QString title;
};
// The entries of a group in file order, read from Skupiny.ini in the templates folder.
QList<OutputEntry> output_group_entries(const QString& group);

// The group window (object name TFSkupiny): the outputs of a group on the left, the chosen
// output's own window embedded on the right.
class OutputGroupWindow : public QDialog {
    Q_OBJECT
public:
    explicit OutputGroupWindow(QWidget* parent = nullptr);

    // Shows the group modally under the heading.
    void skupiny(const QString& group, const QString& heading);
    // Fills the window for the group (as showing does) without the modal loop.
    void prepare(const QString& group, const QString& heading);
    // Embeds the output of the list row (as a click does).
    void choose_row(int row);

    QListWidget* list() const { return list_; }
    QWidget* panel() const { return panel_; }
    QWidget* embedded() const { return embedded_; }

protected:
    void done(int result) override;

private:
    QListWidget* list_;
    QWidget* panel_;
    QStackedLayout* stack_;
    QStringList window_names_;
    QWidget* embedded_ = nullptr;
};

} // namespace morvel
