#pragma once
#include "assets/core/asset_session.h"
#include "assets/core/small_assets/disposal_records.h"
#include "assets/core/small_assets/small_asset.h"

#include "shared/widgets/unsaved_guard.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace morvel::assets {

// "Vyřazení DDM" (TForm26): pieces of one item line disposed of, with month, document and text.
class DisposalDialog : public QDialog {
    Q_OBJECT
public:
    DisposalDialog(AssetSession& session, qint64 item_row, QWidget* parent = nullptr);
    QPushButton* disposeButton() const { return dispose_; }
    void reject() override;

private:
    void recompute();
    void dispose();

    AssetSession& session_;
    SmallAsset item_;
    QLineEdit *pieces_, *month_, *document_, *text_;
    QLabel *disposedValue_, *piecesAfter_, *totalAfter_;
    QPushButton* dispose_;
    UnsavedGuard guard_{this};
};

// "Vyřazená položka DDM" (TForm28): one disposal row as typed; "Uložit" needs some pieces.
class DisposalRecordDialog : public QDialog {
    Q_OBJECT
public:
    explicit DisposalRecordDialog(const QString& firm_label, QWidget* parent = nullptr);
    bool edit(DisposalRecord& record, bool is_new);
    QPushButton* saveButton() const { return save_; }
    void reject() override;

private:
    void check();

    QLineEdit *room_, *person_, *group_, *number_, *name_, *pieces_, *price_, *document_, *text_, *centre_, *month_, *keys_;
    QString firmLabel_;
    QLabel *total_, *message_;
    QPushButton* save_;
    UnsavedGuard guard_{this};
};

// "Vyřazené položky DDM" (TForm27): the disposals by month; editing them never touches the register.
class DisposalsWindow : public QDialog {
    Q_OBJECT
public:
    DisposalsWindow(AssetSession& session, QWidget* parent = nullptr);
    QTableView* grid() const { return grid_; }
    int rowCount() const;

private:
    void reload(qint64 row);
    qint64 currentRow() const;
    void addRecord();
    void changeRecord();
    void deleteRecord();

    AssetSession& session_;
    QTableView* grid_;
    QStandardItemModel* model_;
    QList<DisposalRecord> records_;
    QPushButton *change_, *delete_;
    DisposalRecordDialog* dialog_ = nullptr;
};

// "Tisknout vyřazené": the disposals report in the shared preview.
void preview_disposals(AssetSession& session, QWidget* parent);

} // namespace morvel::assets
