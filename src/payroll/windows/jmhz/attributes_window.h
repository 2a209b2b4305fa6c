#pragma once
#include "payroll/core/jmhz/attribute_table.h"
#include "payroll/core/payroll_session.h"
#include "payroll/windows/jmhz/edit_protocol.h"

#include <QDialog>

class QPlainTextEdit;
class QTableWidget;
class QTabWidget;

namespace morvel::payroll {

// "Test funkcí zaměstnanců" (TJmhzTestFunkciZamestnancu): what an attribute's function and
// correction give for every employee in a month.
class FunctionTestWindow : public QDialog {
    Q_OBJECT
public:
    explicit FunctionTestWindow(QWidget* parent = nullptr);
    void test(const QString& payroll_folder, const AttributeDefinition& attribute, int month);
    QTableWidget* list() const { return list_; }

private:
    void preview();
    QTableWidget* list_;
    QString title_;
    int month_ = 1;
};

// "Atributy" (TAtributy): the shared attribute table with its filters, edited in developer mode
// only, its print and the tests of an attribute's code list and function.
class AttributesWindow : public QDialog {
    Q_OBJECT
public:
    explicit AttributesWindow(QWidget* parent = nullptr);
    void open(const PayrollSession& session);

    QTableWidget* list() const { return list_; }
    const EditFlags& flags() const { return flags_; }
    void rebuild();      // "Filtrovat"
    void clearFilter();  // "Vše"
    void add();          // "Přidat"
    void save();         // "Uložit"
    void cancel();       // "Storno"
    void remove();       // "Smazat záznam"
    void testEmployees();  // "Test zaměstnanců"

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_rows(const QString& keep_id, bool last_when_gone = false);
    void loadRecord();
    void check();
    void updateActions();
    AttributeDefinition current() const;
    AttributeFilter filter() const;

    PayrollSession session_;
    QList<AttributeDefinition> rows_;
    QTableWidget* list_;
    QTabWidget* pages_;
    QWidget* filterPanel_;
    QPlainTextEdit* memo_;
    QWidget* savePanel_;
    EditFlags flags_;
    int listRow_ = -1;
    bool developer_ = false;
    bool testMonthSet_ = false;  // the month before the working month, once, when first shown
    FunctionTestWindow* test_ = nullptr;
};

} // namespace morvel::payroll
