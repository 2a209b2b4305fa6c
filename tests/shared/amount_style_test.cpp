#include "shared/core/amount_style.h"

#include <gtest/gtest.h>

using namespace morvel;

TEST(AmountStyle, AmountsReadOnlyInTheCzechFormDatesAndCodesPass) {
    const std::pair<const char*, bool> cases[] = {
        {"Celkem 741 051,00 Kč", true}, {"-1 234,50", true},    {"0,05", true},
        {"18.12.2026", true},           {"Stav k 1.1.", true},  {"faktura 2026004", true},
        {"100,000 ks", true},           {"verze 1.2.3", true},  {"741051.00", false},
        {"MD 1000.00 DAL", false},      {"1 234567.00", false}, {"741051,00", false},
        {"1 234567,00", false},         {"-2.50", false},       {"cena 693,125", true},
    };
    for (const auto& [text, fine] : cases)
        EXPECT_EQ(amount_style_faults(QString::fromUtf8(text)).isEmpty(), fine) << text;
}
