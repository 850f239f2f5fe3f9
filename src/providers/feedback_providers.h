#pragma once

#include "providers/settings_providers.h"

#include <QString>

class ProviderScope;

// The address feedback is mailed to ("feedback_email"), trimmed; "" while none is set. A stored
// text that is not one e-mail address counts as none, so that the preference cannot add fields
// (copies, attachments) to the message.
class FeedbackProviders {
public:
    explicit FeedbackProviders(ProviderScope& scope);

    LoadedProvider<QString>& feedbackEmailProvider() { return feedbackEmail; }

private:
    PreferenceNotifier<QString> feedbackEmail;
};
