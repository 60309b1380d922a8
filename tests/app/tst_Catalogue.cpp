/*
 * Checks the band list and the model catalogue that BuildBandList and BuildModelCatalogue fill,
 * and the helpers that parse a band text and copy a chosen model or band into an AppState. init
 * rebuilds all three members before every test function, so no test sees what another did to
 * m_all. The data-driven tests pair a _data function that adds rows with a body that fetches the
 * row's columns, and QTEST compares a value with the current row's column of that name. The
 * SelectBand test also creates a ScriptedPresenter, whose calls() and texts() show which message
 * boxes the code asked for.
 */
#include "app/AppState.h"
#include "app/BandList.h"
#include "app/Catalogue.h"
#include "app/RadioModel.h"
#include "support/ScriptedPresenter.h"

#include <QTest>

class tst_Catalogue : public QObject {
    Q_OBJECT
private slots:
    void init();
    void bandListIsBuiltInOrder();
    void bandCodeOfFallsBackToFirstEntry_data();
    void bandCodeOfFallsBackToFirstEntry();
    void bandTextOfFallsBackToFirstEntry_data();
    void bandTextOfFallsBackToFirstEntry();
    void parseBand_data();
    void parseBand();
    void catalogueHoldsBothModels();
    void lookupsAreExact();
    void selectModelCopiesIdentityAndLimits();
    void selectBandReportsATextThatIsNoBand();

private:
    BandList m_bands;
    RadioModelList m_models;
    AppState m_all;
};

// Qt Test runs init before each test function; resetting to default-constructed objects first
// makes each build start from empty members rather than from the previous test's state.
void tst_Catalogue::init() {
    m_bands = BandList();
    m_models = RadioModelList();
    m_all = AppState();
    BuildBandList(m_bands);
    // m_all is passed along, and bandListIsBuiltInOrder checks its Title after the build.
    BuildModelCatalogue(m_models, m_all);
}

void tst_Catalogue::bandListIsBuiltInOrder() {
    const QStringList texts = {" 27 -  72MHz", "136 - 150MHz", "136 - 174MHz", "150 - 174MHz",
                               "216 - 223MHz", "350 - 370MHz", "350 - 390MHz", "370 - 390MHz",
                               "400 - 420MHz", "400 - 470MHz", "440 - 480MHz", "450 - 470MHz",
                               "450 - 490MHz", "470 - 650MHz"};
    // codes[i] is the value BandCodeOf must return for texts[i]; the codes are not ascending, so
    // the expected order is the order of the texts, not a sort by code.
    const QList<int> codes = {253, 241, 242, 240, 243, 250, 251, 252, 248, 247, 249, 244, 245, 246};
    QCOMPARE(m_bands.Count(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(m_bands.TextAt(i), texts[i]);
        // The cast makes both sides of the comparison int.
        QCOMPARE(int(m_bands.BandCodeOf(texts[i])), codes[i]);
    }
    QCOMPARE(m_all.Title, QStringLiteral("RVK-48"));
}

void tst_Catalogue::bandCodeOfFallsBackToFirstEntry_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("listed") << "450 - 470MHz" << 244;
    // Lookup is by exact text: a different spacing or case matches nothing, and the code of the
    // first entry, 253, comes back instead of a failure value.
    QTest::newRow("without blanks") << "450-470MHz" << 253;
    QTest::newRow("other case") << "450 - 470mhz" << 253;
    QTest::newRow("empty") << "" << 253;
}

void tst_Catalogue::bandCodeOfFallsBackToFirstEntry() {
    QFETCH(QString, text);
    QTEST(int(m_bands.BandCodeOf(text)), "code");
}

void tst_Catalogue::bandTextOfFallsBackToFirstEntry_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("240") << 240 << "150 - 174MHz";
    QTest::newRow("246") << 246 << "470 - 650MHz";
    // Codes missing from the list, such as 0 and 255, give the text of the first entry.
    QTest::newRow("0") << 0 << " 27 -  72MHz";
    QTest::newRow("255") << 255 << " 27 -  72MHz";
}

void tst_Catalogue::bandTextOfFallsBackToFirstEntry() {
    QFETCH(int, code);
    QTEST(m_bands.BandTextOf(code), "text");
}

// Rows with ok false carry 0.0 only to fill the columns; the body reads low and high only when ok
// is true. The "decimals" row shows that fractional edges and a dash without blanks are both
// accepted.
void tst_Catalogue::parseBand_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("usual") << "450 - 470MHz" << true << 450.0 << 470.0;
    QTest::newRow("leading blanks") << " 27 -  72MHz" << true << 27.0 << 72.0;
    QTest::newRow("decimals") << "136.5-174.25MHz" << true << 136.5 << 174.25;
    QTest::newRow("no dash") << "450 470MHz" << false << 0.0 << 0.0;
    QTest::newRow("no unit") << "450 - 470" << false << 0.0 << 0.0;
    QTest::newRow("letters") << "abc - 470MHz" << false << 0.0 << 0.0;
    QTest::newRow("empty high") << "450 - MHz" << false << 0.0 << 0.0;
    QTest::newRow("empty") << "" << false << 0.0 << 0.0;
}

void tst_Catalogue::parseBand() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    // edges is empty when the text is rejected, otherwise it holds the two numbers written in the
    // text, such as 450 and 470.
    const auto edges = ParseBand(text);
    QCOMPARE(edges.has_value(), ok);
    if (ok) {
        QTEST(edges->low, "low");
        QTEST(edges->high, "high");
    }
}

// ModelAt returns nullptr past the end, here at index 2 with two models. Each model's Bands is a
// subset of the fourteen band texts, and its DefaultBand is one of them.
void tst_Catalogue::catalogueHoldsBothModels() {
    QCOMPARE(m_models.Count(), 2);
    const RadioModel *uhf = m_models.ModelAt(0);
    const RadioModel *vhf = m_models.ModelAt(1);
    QVERIFY(uhf && vhf);
    QCOMPARE(m_models.ModelAt(2), nullptr);
    QCOMPARE(uhf->ModelCode, QStringLiteral("R451"));
    QCOMPARE(uhf->ModelName, QStringLiteral("RVK-48(UHF)"));
    QCOMPARE(uhf->ChannelCount, 16);
    QCOMPARE(uhf->LimitLow, 300.0);
    QCOMPARE(uhf->LimitHigh, 650.0);
    QCOMPARE(uhf->SpareBlocks, 39);
    QCOMPARE(uhf->Bands, QStringList({"350 - 370MHz", "350 - 390MHz", "370 - 390MHz",
                                      "400 - 420MHz", "400 - 470MHz", "440 - 480MHz",
                                      "450 - 470MHz", "450 - 490MHz", "470 - 650MHz"}));
    QCOMPARE(uhf->DefaultBand, QStringLiteral("450 - 470MHz"));
    QCOMPARE(vhf->ModelCode, QStringLiteral("R151"));
    QCOMPARE(vhf->ModelName, QStringLiteral("RVK-48(VHF)"));
    QCOMPARE(vhf->LimitLow, 67.0);
    // The VHF upper limit must equal the UHF lower limit, 300.0, so the two ranges meet with
    // neither gap nor overlap.
    QCOMPARE(vhf->LimitHigh, uhf->LimitLow);
    QCOMPARE(vhf->Bands,
             QStringList({"136 - 150MHz", "136 - 174MHz", "150 - 174MHz", "216 - 223MHz"}));
    QCOMPARE(vhf->DefaultBand, QStringLiteral("150 - 174MHz"));
    // names starts with a stale entry, and the expected result shows that FillModelNames replaces
    // the contents of the list instead of appending to them.
    QStringList names{QStringLiteral("stale")};
    m_models.FillModelNames(names);
    QCOMPARE(names, QStringList({"RVK-48(UHF)", "RVK-48(VHF)"}));
}

// Lookups by code and by name are case-sensitive: lowercase spellings give nullptr.
void tst_Catalogue::lookupsAreExact() {
    QCOMPARE(m_models.FindModelByCode(QStringLiteral("R151")), m_models.ModelAt(1));
    QCOMPARE(m_models.FindModelByCode(QStringLiteral("r151")), nullptr);
    QCOMPARE(m_models.FindModelByName(QStringLiteral("RVK-48(UHF)")), m_models.ModelAt(0));
    QCOMPARE(m_models.FindModelByName(QStringLiteral("rvk-48(uhf)")), nullptr);
}

void tst_Catalogue::selectModelCopiesIdentityAndLimits() {
    SelectModel(m_all, *m_models.ModelAt(1));
    // Model is compared by pointer, so SelectModel must store the catalogue entry itself.
    QCOMPARE(m_all.Model, m_models.ModelAt(1));
    QCOMPARE(m_all.ModelName, QStringLiteral("RVK-48(VHF)"));
    QCOMPARE(m_all.ModelCode, QStringLiteral("R151"));
    QCOMPARE(m_all.LimitLow, 67.0);
    QCOMPARE(m_all.LimitHigh, 300.0);
    QCOMPARE(m_all.ChannelCount, 16);
    QVERIFY(m_all.BandText.isEmpty()); // the band is each caller's business
}

// With a parsable text SelectBand returns true, sets BandLow and BandHigh and shows no box. With a
// text that ParseBand rejects it returns false, still stores the text in BandText, keeps the
// earlier edges 450 and 470, and shows exactly one message that names the text.
void tst_Catalogue::selectBandReportsATextThatIsNoBand() {
    // The presenter is created before the first SelectBand call, so its record covers both calls.
    ScriptedPresenter boxes;
    QVERIFY(SelectBand(m_all, QStringLiteral("450 - 470MHz")));
    QCOMPARE(m_all.BandLow, 450.0);
    QCOMPARE(m_all.BandHigh, 470.0);
    QVERIFY(boxes.calls().isEmpty());

    QVERIFY(!SelectBand(m_all, QStringLiteral("wide open")));
    QCOMPARE(m_all.BandText, QStringLiteral("wide open"));
    QCOMPARE(m_all.BandLow, 450.0);
    QCOMPARE(m_all.BandHigh, 470.0);
    QCOMPARE(boxes.texts(),
             QStringList{QStringLiteral("'wide open' is not a valid floating point value")});
}

// QTEST_GUILESS_MAIN builds a main around QCoreApplication; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_Catalogue)
#include "tst_Catalogue.moc"
