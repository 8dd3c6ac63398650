#include "Pages/General/BVPOvikViewModel.h"

#include "Platform/FeatureFlagService.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"

#include <QPointer>

BVPOvikViewModel::BVPOvikViewModel(QObject* parent)
    : BVPModelOf(parent),
      typeToOvikEnabled(this, false, tells(&Delegate::pressTypeToOvik), BVFieldTells::onEveryAssignment),
      atypicalSpeech(this, false, tells(&Delegate::pressAtypicalSpeech), BVFieldTells::onEveryAssignment) {
    if (!Platform::Services::current().featureFlags().isEnabled(QStringLiteral("OvikUI"), QStringLiteral("qox")))
        return;  // the typing switch shows for the life of the process
    startAvailabilityWatch();
}

void BVPOvikViewModel::startAvailabilityWatch() {
    std::shared_ptr<Platform::GenerativeModelAvailabilityWatch> watch =
        Platform::GenerativeModelAvailabilityService::current().availability(QString(), QString());
    applyAvailability(watch->currentAvailability());
    // Follows the changes until their sequence ends; nothing cancels it. The
    // watch holds the model weakly: a change after the model went is
    // dropped on the main queue.
    QPointer<BVPOvikViewModel> model(this);
    watch->follow([model](Platform::GenerativeModelAvailabilityWatch::Change change) {
        Platform::Scheduler::main().post([model, change] {
            if (model) model->applyAvailability(change);
        });
    });
}

void BVPOvikViewModel::applyAvailability(std::optional<Platform::GenerativeModelAvailability> availability) {
    QPointer<BVPOvikViewModel> model(this);
    Platform::Scheduler::main().post([model, availability] {
        if (model) model->typeToOvikVisible = availability == Platform::GenerativeModelAvailability::unavailable;
    });
}

#include "moc_BVPOvikViewModel.cpp"
