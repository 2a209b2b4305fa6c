#pragma once
#include "service/core/journal/block_deletion.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace morvel::service {

class TableGrid;
class BlockOverviewWindow;

// "Smazat záznamy v souboru účetních případů" (TForm7): the block to delete is chosen by its
// counters.
class BlockDeletionWindow : public QDialog {
    Q_OBJECT
public:
    explicit BlockDeletionWindow(QWidget* parent = nullptr);
    int lower() const;
    int upper() const;
    void clearBlock();
    void reopenJournal();
    void closeJournal();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void changed();
    void pokracovat();

    QLineEdit *Edit1_, *Edit2_;
    QPushButton* Button2_;
    QProgressBar* bar_;
    TableGrid* grid_;
    BlockOverviewWindow* overview_ = nullptr;
};

// "... - závěrečný přehled" (TForm8): the old journal with the block in red beside the new one.
class BlockOverviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit BlockOverviewWindow(BlockDeletionWindow* chooser);
    void prepare(int lower, int upper, const JournalState& built);

private:
    void smazat();
    void storno();

    BlockDeletionWindow* chooser_;
    TableGrid *DBGrid1_, *DBGrid2_;
    QLabel* lbNovy_;
    JournalState built_;
    int lower_ = 0, upper_ = 0;
};

} // namespace morvel::service
