#include "VistraFixture.h"

using namespace Vistra;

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
