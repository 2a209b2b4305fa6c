#pragma once
#include "platform/store/database.h"

#include <QStringList>
#include <functional>
#include <stdexcept>

namespace morvel::table_upgrade {

// What one upgrade run left undone. `faults` are errors of row routines and index remakes that
// the user should see; `postponed` are steps whose statements failed (a table held by another
// program, say): they left their table as it was and run again at the next start.
struct UpgradeReport {
    QStringList faults;
    QStringList postponed;
    bool clean() const { return faults.isEmpty() && postponed.isEmpty(); }
};

// An error of a row routine: reported, unlike a failing statement.
class RowRoutineError : public std::runtime_error {
public:
    explicit RowRoutineError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The tables of one module folder during an upgrade run.
class UpgradeFolder {
public:
    UpgradeFolder(const QString& folder, UpgradeReport& report);

    store::Database& db() { return db_; }
    bool has(const QString& table) const { return db_.tableExists(table); }

    // Runs one step (its tests and its statements) on `table` as one transaction: the step lands
    // whole or leaves the table as it was. Statement errors postpone it; row-routine errors are
    // reported. Later steps run either way.
    void step(const QString& table, const QString& name, const std::function<void()>& work);

    // --- tests ---
    bool missing(const QString& table, const QString& column);
    bool not_text(const QString& table, const QString& column);  // a missing column included
    int text_width(const QString& table, const QString& column); // 0 when missing or not text

    // --- statements ---
    // Adds each column that the table lacks, in the order given.
    void add_missing(const QString& table, const QList<store::FieldDef>& columns);
    // Makes `column` a text of `width` characters keeping every value (numbers become their text);
    // a missing column is added.
    void make_text(const QString& table, const QString& column, int width);
    // Creates the index unless the table has one of that name over the same fields; a failure
    // is reported and the run goes on.
    void ensure_index(const QString& table, const store::IndexDef& index);

    // Notes a change that could not be made now and is tried again at the next start.
    void postpone(const QString& what);

    // Row routines: any error they raise is reported with the routine's name.
    void routine(const QString& name, const std::function<void()>& work);

private:
    store::Database db_;
    UpgradeReport& report_;
};

} // namespace morvel::table_upgrade
