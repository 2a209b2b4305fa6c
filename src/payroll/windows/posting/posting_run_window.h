#pragma once
#include "payroll/core/payroll_session.h"
#include "payroll/core/posting/machine_posting.h"
#include "payroll/core/posting/posting_document.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel::payroll {

// What the two payroll postings into the ledger share: the month and document fields, the start
// button enabled only for a month 1-12 and a document, where the ledger is kept, the status line
// and the list of what the run found.
class PostingRunWindow : public QDialog {
    Q_OBJECT
public:
    QLineEdit* month() const { return month_; }
    QLineEdit* document() const { return document_; }
    QPushButton* start() const { return start_; }
    QListWidget* messages() const { return messages_; }
    QLabel* place() const { return place_; }
    // Whether a run opens its posting document afterwards (off in tests, which read the rows).
    bool previewAfterRun = true;
    // The posting documents the window has made, shown or not.
    int documentsMade = 0;
    // The run behind the start button; the rows written (empty when refused, declined or unchanged).
    virtual QList<qint64> run() = 0;

protected:
    PostingRunWindow(const QString& form, const QString& help, const QString& start_text, QWidget* parent);
    void prepare(PayrollSession& session, const QString& task, bool machinery);
    void setStatus(const QString& text);
    void showMessages(const QStringList& lines);
    void showDocument(PostingDocumentKind kind, const QString& ledger_folder, int month, int batch,
                      const QList<qint64>& row_ids);
    void refuse(const QString& text);
    PayrollSession* session_ = nullptr;

private:
    void checkEntry();

    QLineEdit* month_ = nullptr;
    QLineEdit* document_ = nullptr;
    QPushButton* start_ = nullptr;
    QLabel* place_ = nullptr;
    QLabel* status_ = nullptr;
    QListWidget* messages_ = nullptr;
};

// TForm36 "Zúčtování mezd": a month's wages into the ledger's journal, only the differences
// against what was posted before, then the posting document.
class WagePostingWindow : public PostingRunWindow {
    Q_OBJECT
public:
    explicit WagePostingWindow(QWidget* parent = nullptr);
    void open(PayrollSession& session);
    QList<qint64> run() override;
};

// TForm63 "Zúčtování mechanizace": a month's machine hours as costs into the ledger's journal.
class MachinePostingWindow : public PostingRunWindow {
    Q_OBJECT
public:
    explicit MachinePostingWindow(QWidget* parent = nullptr);
    void open(PayrollSession& session);
    QList<qint64> run() override;

private:
    // The computed costs the user agrees to before they are written.
    void showCosts(const MachineCosts& costs, int month);
};

} // namespace morvel::payroll
