#pragma once
#include "stock/core/control/stock_control_record.h"

#include <QString>
#include <array>

namespace morvel::stock {

// The parameters window's fields as typed; numbers as text, check boxes and options as state.
struct ParameterForm {
    QString issueFrom;
    std::array<QString, 2> undelivered;
    std::array<QString, 4> activityRequired;
    std::array<QString, 2> invoicedCodes;
    std::array<QString, 4> invoicedGroups;
    std::array<QString, 2> transfer;  // plus, minus
    bool assetsByCentre = true;
    bool costsByCentre = true;
    std::array<QString, 4> labels;
    std::array<bool, 4> labelRequired{};
    QString postedIndication;
    int negativeStock = 0;  // 1-3; 0 = no option chosen
    QString drive;
};

ParameterForm parameter_form(const StockControlRecord& record);

// The record the form saves over `stored` (a blank drive and no chosen option keep the stored
// ones), or the refusal of an indication number that is not a digit 0 to 4.
struct ParameterSave {
    StockControlRecord record;
    QString refusal;
    QString field;  // object name of the field the refusal puts the focus on
};
ParameterSave parameters_from_form(const ParameterForm& form, const StockControlRecord& stored);

} // namespace morvel::stock
