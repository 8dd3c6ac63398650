/*
 * Stacks an optional header over a form and scrolls that form to the row named by the shared
 * navigation model's elementKeyToReveal.
 */
#include "Controls/BVPSheetForm.h"

#include "Controls/BVPID.h"
#include "Framework/NavigationModel.h"
#include "Vistra/Form.h"
#include "Vistra/Layout.h"
#include "Vistra/ScrollReader.h"

using namespace Vistra;

Vistra::View BVPSheetForm(std::function<View()> views, std::function<View()> header, bool useHeader) {
    View head = useHeader && header ? header() : View();
    View form = ScrollReader([views = std::move(views)](const ScrollProxy& proxy) {
        return Form{views ? views() : View()}
            .onAppear([proxy] {
                // A key set before the form appeared is not a later change, so it is read once
                // here.
                scrollTo(NavigationModel::shared().elementKeyToReveal.get(), proxy, QStringLiteral("onAppear"));
            })
            .onChange(NavigationModel::shared().elementKeyToReveal, std::function<void(const QString&)>([proxy](const QString& key) {
                          scrollTo(key, proxy, QStringLiteral("onChange"));
                      }));
    });
    // An unused header keeps its slot in the stack, marked absent.
    return VStack{head.absent(!useHeader), form}.alignment(Alignment::Center).presentationAllowsQuit();
}
