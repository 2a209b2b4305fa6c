#include "invoicing/main_window/invoicing_menu.h"

namespace morvel::invoicing {

const std::vector<InvoicingAction>& invoicing_actions() {
    using P = MenuPanel;
    static const std::vector<InvoicingAction> actions{
        {QStringLiteral("acFakturace"), QStringLiteral("Fakturace"), P::Issued, true},
        {QStringLiteral("acFakturaceSkladova"), QStringLiteral("Fakturace skladová"), P::Issued, true},
        {QStringLiteral("acZruseniSkladoveFakturace"), QStringLiteral("Zrušení skladové fakturace"), P::Issued, true},
        {QStringLiteral("acAktivaceOdbernihoMista"), QStringLiteral("Odběrná místa"), P::Issued, true},
        {QStringLiteral("acArchivFaktur"), QStringLiteral("Archiv faktur"), P::Issued, true},
        {QStringLiteral("acUrokyZProdleni"), QStringLiteral("Úroky z prodlení"), P::Issued, true},
        {QStringLiteral("acNeskladovePolozky"), QStringLiteral("Neskladové položky"), P::Issued, true},
        {QStringLiteral("acFapAktualizace"), QStringLiteral("Aktualizace"), P::Books, true},
        {QStringLiteral("acFapBankovniPrikazy"), QStringLiteral("Bankovní příkazy"), P::Books, true},
        {QStringLiteral("acFapTisk"), QStringLiteral("Tisk"), P::Books, true},
        {QStringLiteral("acFapServisniChody"), QStringLiteral("Servisní chody"), P::Books, true},
        {QStringLiteral("acFapKontrolaNaUcetnictvi"), QStringLiteral("Kontrola na účetnictví"), P::Books, true},
        {QStringLiteral("acAdresar"), QStringLiteral("Adresy"), P::Other, true},
        {QStringLiteral("acBankovniUcty"), QStringLiteral("Vlastní bankovní účty"), P::Other, true},
        {QStringLiteral("acRocniPrevod"), QStringLiteral("Roční převod"), P::Other, true},
        {QStringLiteral("acKonec"), QStringLiteral("Konec"), P::Bottom, false},
    };
    return actions;
}

const InvoicingAction* find_invoicing_action(const QString& name) {
    for (const InvoicingAction& action : invoicing_actions())
        if (action.name == name) return &action;
    return nullptr;
}

QString panel_title(MenuPanel panel) {
    switch (panel) {
    case MenuPanel::Issued: return QStringLiteral("Vydané faktury");
    case MenuPanel::Books: return QStringLiteral("Přijaté faktury - kniha");
    case MenuPanel::Other: return QStringLiteral("Různé");
    case MenuPanel::Bottom: break;
    }
    return {};
}

} // namespace morvel::invoicing
