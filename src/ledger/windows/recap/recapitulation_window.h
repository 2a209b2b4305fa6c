#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace morvel::ledger {

struct LedgerSession;

// "Rekapitulace dosud zúčtovaných položek" (TForm16): the session's month figures before the
// monthly posting; "Pokračovat..." accepts, "Zpět" rejects; "Rozepiš" previews the statistics of
// entered data of the chosen month.
class RecapitulationWindow : public QDialog {
    Q_OBJECT
public:
    explicit RecapitulationWindow(LedgerSession& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    QLabel* marker(int month) const { return markers_[month]; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_cbObdobi_activated(int item);
    void on_btRozepis_clicked();

private:
    void fillGrid();
    void fillFileTimes();

    LedgerSession& session_;
    QTableWidget* grid_;
    QLabel* markers_[13];
    QComboBox* months_;
    QPushButton* rozepis_;
    QPushButton* pokracovat_;
    QLabel* created_;
    QLabel* written_;
};

// Shows the recapitulation of the session's month figures, which the caller has just read;
// true when the user continues to the posting window. (open_recapitulation reads them first.)
bool show_recapitulation(QWidget* owner, LedgerSession& session);

// Previews the statistics of entered data of a month of the session's year.
void preview_month_statistics(QWidget* parent, LedgerSession& session, int month);

} // namespace morvel::ledger
