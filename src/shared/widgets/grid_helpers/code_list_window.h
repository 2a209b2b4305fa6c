#pragma once
#include <QDialog>
#include <QHash>

class QAction;
class QHBoxLayout;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace morvel {
namespace store {
class TableCursor;
class TableModel;
} // namespace store

// The list window of a code list: a grid with striped rows over a table cursor, a button bar
// "Přidat", "Upravit", "Smazat" and a print button (optionally "Vybrat"), Esc for "Zpět";
// double-click and Enter run "Vybrat" when it is shown and enabled, else "Upravit". Subclasses
// give the cursor, the columns and the actions.
class CodeListWindow : public QDialog {
    Q_OBJECT
public:
    // Result of a window closed by "Vybrat".
    static constexpr int Chosen = QDialog::Accepted;

    CodeListWindow(const QString& form_name, const QString& caption, QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }
    store::TableModel* model() const { return model_; }
    QAction* action(const QString& name) const { return actions_.value(name); }

    // The actions; each re-enables the buttons afterwards.
    virtual void add() = 0;
    virtual void edit() = 0;
    virtual void remove() = 0;
    virtual void print() {}

    // Re-reads the rows; the current row stays current when it still belongs.
    void reload();

protected:
    // Puts the grid over the model (of a cursor the window keeps).
    void set_model(store::TableModel* model);
    // Adds an action with its button in the bar (in call order). Known names: acVybrat, acPridat,
    // acUpravit, acSmazat, acTisk/acNahled; shortcut optional.
    QAction* add_action(const QString& name, const QString& text, const std::function<void()>& run,
                        const QKeySequence& shortcut = {});
    // "Upravit", "Smazat" and the print action are enabled exactly when the list has rows.
    virtual void update_actions();
    // What double-click and Enter run: "Vybrat" when shown and enabled, else "Upravit".
    virtual void activate_row();
    // Layout below the button bar; filter panels go beside the grid through side_layout().
    QHBoxLayout* body() const { return body_; }
    QHBoxLayout* button_bar() const { return bar_; }
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTableView* grid_;
    store::TableModel* model_ = nullptr;
    QHBoxLayout* bar_;
    QHBoxLayout* body_;
    QHash<QString, QAction*> actions_;
};

// A read-only list grid (object name DBGrid1): whole rows, one at a time, striped, no row numbers.
void setup_list_grid(QTableView* grid);

} // namespace morvel
