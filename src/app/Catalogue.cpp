/*
 * Fills a BandList from a fixed table of texts and codes. Builds two radio models, each with
 * frequency limits, a spare-block count, the band texts it allows and a default band, and hands
 * them to the model list. SelectModel and SelectBand copy the chosen model's figures and a band's
 * edges into the shared AppState.
 */
#include "app/Catalogue.h"

#include "app/AppState.h"
#include "app/BandList.h"
#include "app/MsgBox.h"
#include "app/RadioModel.h"

namespace {

struct BandRow {
    const char *text;
    quint8 code;
};

// The texts are compared character for character elsewhere: keep every blank.
constexpr BandRow kBands[] = {
    {" 27 -  72MHz", 253}, {"136 - 150MHz", 241}, {"136 - 174MHz", 242}, {"150 - 174MHz", 240},
    {"216 - 223MHz", 243}, {"350 - 370MHz", 250}, {"350 - 390MHz", 251}, {"370 - 390MHz", 252},
    {"400 - 420MHz", 248}, {"400 - 470MHz", 247}, {"440 - 480MHz", 249}, {"450 - 470MHz", 244},
    {"450 - 490MHz", 245}, {"470 - 650MHz", 246},
};

// Both models use the same count.
constexpr qint32 kSpareBlocks = 39;

} // namespace

void BuildBandList(BandList &bands) {
    for (const BandRow &row : kBands)
        bands.AddBand(QString::fromLatin1(row.text), row.code);
}

void BuildModelCatalogue(RadioModelList &models, AppState &all) {
    auto uhf =
        std::make_unique<RadioModel>(QStringLiteral("R451"), QStringLiteral("RVK-48(UHF)"), 16);
    // Every band text added below lies inside these limits.
    uhf->SetLimits(300.0, 650.0);
    uhf->SetSpareBlocks(kSpareBlocks);
    // These texts must match kBands entries exactly, blanks included, since BandList compares
    // whole strings.
    for (const char *band :
         {"350 - 370MHz", "350 - 390MHz", "370 - 390MHz", "400 - 420MHz", "400 - 470MHz",
          "440 - 480MHz", "450 - 470MHz", "450 - 490MHz", "470 - 650MHz"})
        uhf->AddBandText(QString::fromLatin1(band));
    uhf->SetDefaultBand(QStringLiteral("450 - 470MHz"));
    models.AddModel(std::move(uhf));

    auto vhf =
        std::make_unique<RadioModel>(QStringLiteral("R151"), QStringLiteral("RVK-48(VHF)"), 16);
    vhf->SetLimits(67.0, 300.0);
    vhf->SetSpareBlocks(kSpareBlocks);
    for (const char *band : {"136 - 150MHz", "136 - 174MHz", "150 - 174MHz", "216 - 223MHz"})
        vhf->AddBandText(QString::fromLatin1(band));
    vhf->SetDefaultBand(QStringLiteral("150 - 174MHz"));
    models.AddModel(std::move(vhf));

    all.Title = QStringLiteral("RVK-48");
}

void SelectModel(AppState &all, const RadioModel &model) {
    // Only the address is kept, so the model must live as long as all.Model is used.
    all.Model = &model;
    all.ModelName = model.ModelName;
    all.ModelCode = model.ModelCode;
    all.LimitHigh = model.LimitHigh;
    all.LimitLow = model.LimitLow;
    all.ChannelCount = model.ChannelCount;
}

bool SelectBand(AppState &all, const QString &bandText) {
    // The text is stored before parsing, so on failure BandText holds the bad text while BandLow
    // and BandHigh keep their old values.
    all.BandText = bandText;
    const auto edges = ParseBand(bandText);
    if (!edges) {
        ReportConversionError(bandText);
        return false;
    }
    all.BandLow = edges->low;
    all.BandHigh = edges->high;
    return true;
}
