// TPictureView: fitting, centring, the blend over the background colour,
// what Present draws, and panning by dragging.
#include "imaging/BackgroundColour.h"
#include "imaging/PictureDoc.h"
#include "PictureView.h"
#include "WindowSurface.h"

#include <QTest>

namespace {

constexpr QRgb kUntouched = 0xFF123456u;

// A document whose result is w x h pixels of one colour.
void MakeResult(TPictureDoc& doc, int w, int h, TBgra32 colour)
{
    QVERIFY(doc.AllocResult(w, h));
    for (size_t i = 0; i < doc.result.pixelCount(); ++i)
        doc.result.data()[i] = colour;
}

struct TViewBench {
    TViewShared shared{TSize{1200, 900}, {}};
    TWindowSurface surface;
    TPictureDoc doc;
    TPictureView view{shared};

    TViewBench()
    {
        surface.Resize(1200, 900, kUntouched);
        // Documents reset the background colour when they are made.
        SetBackgroundColour(kOpaqueWhite);
    }
    QRgb At(int x, int y) const { return surface.Image().pixel(x, y); }
};

}  // namespace

class TestPictureView : public QObject {
    Q_OBJECT
private slots:
    void fitReducesAndCentres_data();
    void fitReducesAndCentres();
    void renderBlendsExactlyOverTheBackground();
    void renderShowsThePictureUpright();
    void presentNeedsADocumentAndPaintsGreyWithoutPicture();
    void dragClampsThePanning_data();
    void dragClampsThePanning();
};

void TestPictureView::fitReducesAndCentres_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QPoint>("offset");
    // 2000 x 1000 in 400 x 500: scale 5, 400 x 200, 150 below the top.
    QTest::newRow("larger: reduced") << QSize(2000, 1000) << QSize(400, 200) << QPoint(0, 150);
    QTest::newRow("smaller: full size, centred") << QSize(300, 200) << QSize(300, 200) << QPoint(50, 150);
}

void TestPictureView::fitReducesAndCentres()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QFETCH(QPoint, offset);
    TViewBench bench;
    MakeResult(bench.doc, picture.width(), picture.height(), TBgra32{0, 0, 255, 255});
    bench.view.Attach(&bench.surface, 100, 50, 400, 500, &bench.doc, TPictureView::kResult);
    bench.view.fit = true;
    bench.view.Render();
    bench.view.Present();

    QCOMPARE(bench.doc.resultPreview.width(), shown.width());
    QCOMPARE(bench.doc.resultPreview.height(), shown.height());
    const int left = 100 + offset.x();
    const int top = 50 + offset.y();
    // Inside the picture: red; just outside it but inside the view: grey.
    QCOMPARE(qRed(bench.At(left + shown.width() / 2, top + shown.height() / 2)), 255);
    QCOMPARE(qBlue(bench.At(left + shown.width() / 2, top + shown.height() / 2)), 0);
    QCOMPARE(bench.At(left + shown.width() / 2, top - 1), kStockGrey);
    if (offset.x() > 0)
        QCOMPARE(bench.At(left - 1, top + shown.height() / 2), kStockGrey);
    // Outside the view nothing is touched.
    QCOMPARE(bench.At(99, 60), kUntouched);
    QCOMPARE(bench.At(500, 60), kUntouched);
}

void TestPictureView::renderBlendsExactlyOverTheBackground()
{
    TViewBench bench;
    QVERIFY(bench.doc.AllocResult(3, 1));
    TBgra32* row = bench.doc.result.row(0);
    row[0] = TBgra32{200, 100, 50, 0};    // transparent: the background shows unchanged
    row[1] = TBgra32{255, 128, 7, 255};   // opaque: the picture's own bytes, 255 stays 255
    row[2] = TBgra32{255, 255, 255, 128}; // half over 0x10/0x20/0x30
    SetBackgroundColour(0x00102030);
    bench.view.Attach(&bench.surface, 0, 0, 3, 1, &bench.doc, TPictureView::kResult);
    bench.view.Render();

    QCOMPARE(bench.view.bitmap.pixel(0, 0) & 0x00FFFFFFu, 0x00102030u);
    QCOMPARE(bench.view.bitmap.pixel(1, 0) & 0x00FFFFFFu, 0x000780FFu);
    // (128 x 255 + 127 x under + 127) / 255 for each byte.
    QCOMPARE(bench.view.bitmap.pixel(2, 0) & 0x00FFFFFFu, 0x00889098u);
}

void TestPictureView::renderShowsThePictureUpright()
{
    TViewBench bench;
    QVERIFY(bench.doc.AllocResult(2, 2));
    // Row 0 of a raster is the bottom row.
    bench.doc.result.row(0)[0] = TBgra32{255, 0, 0, 255};
    bench.doc.result.row(0)[1] = TBgra32{0, 255, 0, 255};
    bench.doc.result.row(1)[0] = TBgra32{0, 0, 255, 255};
    bench.doc.result.row(1)[1] = TBgra32{255, 255, 255, 255};
    bench.view.Attach(&bench.surface, 20, 30, 2, 2, &bench.doc, TPictureView::kResult);
    bench.view.Render();
    bench.view.Present();
    QCOMPARE(bench.At(20, 30), qRgb(255, 0, 0));
    QCOMPARE(bench.At(21, 30), qRgb(255, 255, 255));
    QCOMPARE(bench.At(20, 31), qRgb(0, 0, 255));
    QCOMPARE(bench.At(21, 31), qRgb(0, 255, 0));
}

void TestPictureView::presentNeedsADocumentAndPaintsGreyWithoutPicture()
{
    TViewBench bench;
    bench.view.Attach(&bench.surface, 10, 10, 50, 40, nullptr, TPictureView::kResult);
    bench.view.Present();
    QCOMPARE(bench.At(30, 30), kUntouched);

    // A document without the chosen picture: the rectangle turns grey.
    bench.view.Attach(&bench.surface, 10, 10, 50, 40, &bench.doc, TPictureView::kResult);
    bench.view.Present();
    QCOMPARE(bench.At(10, 10), kStockGrey);
    QCOMPARE(bench.At(59, 49), kStockGrey);
    QCOMPARE(bench.At(60, 30), kUntouched);

    // An invisible view draws nothing.
    bench.view.visible = false;
    bench.view.Attach(&bench.surface, 100, 100, 50, 40, &bench.doc, TPictureView::kResult);
    bench.view.Present();
    QCOMPARE(bench.At(120, 120), kUntouched);
}

void TestPictureView::dragClampsThePanning_data()
{
    QTest::addColumn<bool>("fit");
    QTest::addColumn<int>("pictureWidth");
    QTest::addColumn<QList<int>>("moves");  // successive x positions after a press at 100
    QTest::addColumn<QList<int>>("pans");   // pan x after each move
    // 1000 wide in a view 600 wide: -700 clamps at -400, +900 comes back to 0.
    QTest::newRow("wider than the view") << false << 1000 << QList<int>{-600, 300} << QList<int>{-400, 0};
    QTest::newRow("small steps add up") << false << 1000 << QList<int>{70, 40, 60} << QList<int>{-30, -60, -40};
    QTest::newRow("narrower than the view") << false << 500 << QList<int>{-600} << QList<int>{0};
    QTest::newRow("fit never pans") << true << 1000 << QList<int>{-600} << QList<int>{0};
}

void TestPictureView::dragClampsThePanning()
{
    QFETCH(bool, fit);
    QFETCH(int, pictureWidth);
    QFETCH(QList<int>, moves);
    QFETCH(QList<int>, pans);
    TViewBench bench;
    QVERIFY(bench.doc.AllocResult(pictureWidth, 100));
    bench.view.Attach(&bench.surface, 0, 0, 600, 400, &bench.doc, TPictureView::kResult);
    bench.view.fit = fit;
    bench.view.DragStart(100, 200);
    for (int i = 0; i < moves.size(); ++i) {
        bench.view.DragMove(moves[i], 200);
        QCOMPARE(bench.view.panX, pans[i]);
        QCOMPARE(bench.view.panY, 0);  // 100 high in a view 400 high
    }
    bench.view.DragEnd();
    bench.view.DragMove(-5000, 200);
    QCOMPARE(bench.view.panX, pans.back());
}

QTEST_MAIN(TestPictureView)
#include "PictureViewTest.moc"
