#pragma once
#include "payroll/core/jmhz/employer_registration.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace morvel::payroll {

class AttributeObligations;
class RegistrationSubmissions;

// What a registration file takes besides the submission: the employer's data, the firm's name
// (the first address line) and the day it is made.
struct RegzecContext {
    EmployerRegistration employer;
    QString firm_name;
    QDate today;
};

// The employee registration REGZEC of a submission: every employee in the order added, each
// attribute under its obligation for the employee's action code, elements left without
// attributes or children removed. UTF-8 without a byte-order mark, version 1.2.
QByteArray regzec_document(RegistrationSubmissions& submissions, int submission, const AttributeObligations& obligations,
                           const RegzecContext& context);

// <outputs>/REGZEC_A<action>_<d.m.yyyy>.xml, or the first free "(1)", "(2)" ... of it.
QString regzec_file_name(const QString& outputs_folder, int action, const QDate& valid_from);

// What became of a registration: an empty protocol when the file stands at its path, else the
// faults (of the typed values, or of the document against the schema) and no file at all; the
// bytes are the document that failed the schema, empty when a value was refused first.
struct RegzecOutcome {
    QString protocol;
    QByteArray bytes;
};

// Builds the document, checks every value and then the whole document against `schema_file`,
// and only then puts it at `path` whole: an invalid registration is never left for sending.
RegzecOutcome build_regzec_document(const QString& path, RegistrationSubmissions& submissions, int submission,
                                    const AttributeObligations& obligations, const RegzecContext& context,
                                    const QString& schema_file);

// The protocol of checking every employee of the document against the schema; empty when all are
// valid. The document and the schema are read without network and without external entities.
QString validate_regzec_bytes(const QByteArray& bytes, const QString& schema_file);
QString validate_regzec_file(const QString& file, const QString& schema_file);

} // namespace morvel::payroll
