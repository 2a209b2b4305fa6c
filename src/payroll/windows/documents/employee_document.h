#pragma once
#include "payroll/core/annual_tax/certificate_prints.h"
#include "platform/report/report_model.h"

#include "payroll/core/fixed/fixed_items.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QDateEdit;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace morvel::payroll {

struct PayrollSession;

// Where an employee document takes its employee from: the employee list's current card, its
// cards as filtered and ordered, the current fixed item and the grid.
struct EmployeeDocumentSource {
    std::function<const PayrollSession&()> session;
    std::function<int()> employee;  // 0 when the list has no current card
    std::function<QList<int>()> employees = {};
    std::function<std::optional<FixedItem>()> fixed_item = {};
    std::function<QTableView*()> grid = {};
};

// An employee document of the list's group window "Výstupy": its inputs above, "Náhled" below.
// The document fills the template for the current employee when previewed.
class EmployeeDocumentWindow : public QWidget {
    Q_OBJECT
public:
    EmployeeDocumentWindow(const QString& form_name, const QString& title, EmployeeDocumentSource source,
                           QWidget* parent = nullptr);

    // "Náhled": the preview of the current employee's document.
    void preview();

protected:
    // The template name and its data; may throw ActionError with the reason it cannot print.
    virtual QString templateName() const = 0;
    virtual report::DataSources sources(const PayrollSession& session, int employee) = 0;
    // Changes the loaded template for this print (bands the choices show or hide).
    virtual void adjust(report::Report&) const {}
    // An overview of many employees prints without a current one.
    virtual bool needsEmployee() const { return true; }
    // Runs before the preview; false stops it (a check told the user why).
    virtual bool readyToPreview() { return true; }

    QVBoxLayout* body() const { return body_; }
    QPushButton* previewButton() const { return preview_button_; }
    const EmployeeDocumentSource& source() const { return source_; }

private:
    EmployeeDocumentSource source_;
    QVBoxLayout* body_;
    QPushButton* preview_button_;
};

// "Dne", "Vyhotovil" and "Telefon" of the certificates; the clerk's name and telephone are kept in
// the firm's accounting values between openings.
class ClerkFields : public QObject {
public:
    ClerkFields(QWidget* parent, QFormLayout* form);
    void load();   // today and the kept name and telephone
    void store() const;
    void fill(CertificateEntries& entries) const;

private:
    QDateEdit* date_;
    QLineEdit* clerk_;
    QLineEdit* phone_;
};

// True when the templates folder holds the template ("mz_dohoda_provedeni_prace.mrt"); otherwise
// "Soubor se sestavou "<path>" neexistuje." is told.
bool template_found(const QString& file_name);

// The firm as the certificates name the payer.
CertificatePayer certificate_payer(const PayrollSession& session);

} // namespace morvel::payroll
