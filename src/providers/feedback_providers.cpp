/*
 * Keeps the feedback address preference as a provider: reading trims the stored text and turns
 * anything that is not one valid address into an empty string, while writing stores the text
 * unchanged.
 */
#include "providers/feedback_providers.h"

#include "services/feedback_mail.h"
#include "providers/provider_scope.h"

FeedbackProviders::FeedbackProviders(ProviderScope& scope)
    : feedbackEmail(
          scope.preferencesStore(), FeedbackMail::addressKey,
          [](const QVariant& stored) {
              const QString address = stored.toString().trimmed();
              return FeedbackMail::isValidEmail(address) ? address : QString();
          },
          [](const QString& address) { return QVariant(address); })
{
}
