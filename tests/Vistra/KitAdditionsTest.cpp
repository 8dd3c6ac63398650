#include "VistraFixture.h"

#include "Vistra/WidgetSupport.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QRadioButton>

using namespace Vistra;

TEST_F(VistraTest, PickerEntriesCarrySwatchesAndIdentifiers) {
    host([&] {
        return Form{Section{Picker("colour", bind(model.mode),
                                   {Option(verbatim("Plain"), 0),
                                    Option(verbatim("Red"), 1).withSwatch(Qt::red).withIdentifier("AX_RED")})
                                .navigationKey("P")
                                .pickerStyle(model.invert ? PickerStyle::RadioGroup : PickerStyle::Menu)}};
    });
    auto* combo = qobject_cast<QComboBox*>(inspect().row("P").control());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->itemIcon(0).isNull());
    EXPECT_FALSE(combo->itemIcon(1).isNull());
    EXPECT_EQ(combo->itemData(1, kPickerItemIdentifierRole).toString(), "AX_RED");

    model.invert = true;
    settle();
    auto radios = inspect().row("P").control()->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_EQ(radios[1]->objectName(), "AX_RED");
    EXPECT_FALSE(radios[1]->icon().isNull());
}

TEST_F(VistraTest, SwatchIsDrawnInThePaletteOfTheMoment) {
    const QPalette saved = QGuiApplication::palette();
    const QColor fill(30, 120, 200);
    const QIcon icon = swatchIcon(fill);
    QImage drawn[2];
    for (int dark = 0; dark < 2; ++dark) {
        QPalette palette = saved;
        palette.setColor(QPalette::PlaceholderText, dark ? QColor(230, 230, 230) : QColor(20, 20, 20));
        QGuiApplication::setPalette(palette);
        drawn[dark] = icon.pixmap(QSize(24, 12)).toImage();
    }
    QGuiApplication::setPalette(saved);
    for (const QImage& image : drawn) {
        ASSERT_EQ(image.size(), QSize(24, 12));
        EXPECT_EQ(image.pixelColor(12, 6), fill);      // the colour itself, in either appearance
        EXPECT_NE(image.pixelColor(0, 6), fill);       // a thin frame
    }
    EXPECT_NE(drawn[0].pixelColor(0, 6), drawn[1].pixelColor(0, 6));
}

TEST_F(VistraTest, ContentMayLetTheApplicationQuitWhileItsSheetIsOpen) {
    host([&] {
        return Form{Section{Text("x").sheet(bind(model.showSheet), [&] {
            return VStack{Text("inside"), Text("deep").presentationAllowsQuit().absent(model.locked)};
        })}};
    });
    model.showSheet = true;
    settle();
    EXPECT_TRUE(HostingWidget::openSheetsAllowQuit());
    model.locked = true;   // the view asking for it is gone
    settle();
    EXPECT_FALSE(HostingWidget::openSheetsAllowQuit());
}
