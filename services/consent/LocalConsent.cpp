/*
 * Answers consent requests from the settings and one stored answer, without a network. Update
 * settles the status, LoadAndShowConsentFormIfRequired opens the form when that status is
 * Required, and CanRequestAds reads the result, so Update must have answered before the form can
 * appear. Both requests go through the worker, and their continuations change the shared state. An
 * answer given in the form is written to answerFile_ and read back at the next construction.
 */
#include "services/consent/LocalConsent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/OutsideJson.h"
#include "services/ServiceSettings.h"
#include "services/ServiceWorker.h"
#include "services/consent/ConsentFormOverlay.h"

namespace services {
namespace {

const bool kDefaults = ServiceSettings::RegisterDefaults("consent", {{"required", false},
                                                                     {"offline", false},
                                                                     {"formFails", false},
                                                                     {"updateLatency", 0.3},
                                                                     {"formLatency", 0.3},
                                                                     {"debug", false},
                                                                     {"testDeviceIds", nlohmann::json::array()}});

}  // namespace

LocalConsentSettings LocalConsentSettings::From(const ServiceSettings& s) {
  (void)kDefaults;
  LocalConsentSettings c;
  c.required = s.Flag("consent", "required", c.required);
  c.offline = s.Flag("consent", "offline", c.offline);
  c.formFails = s.Flag("consent", "formFails", c.formFails);
  c.updateLatency = s.Number("consent", "updateLatency", c.updateLatency, 0, 86400);
  c.formLatency = s.Number("consent", "formLatency", c.formLatency, 0, 86400);
  return c;
}

LocalConsent::LocalConsent(ServiceWorker& worker, LocalConsentSettings settings, std::filesystem::path answerFile)
    : worker_(worker),
      settings_(settings),
      answerFile_(std::move(answerFile)),
      form_(std::make_unique<ConsentFormOverlay>()) {
  LoadAnswer();
}

LocalConsent::~LocalConsent() { *alive_ = false; }

void LocalConsent::LoadAnswer() {
  std::string text;
  if (answerFile_.empty() || !engine::AtomicFile::Read(answerFile_, text)) return;
  nlohmann::json doc = engine::OutsideJson::Parse(text);
  // Just the two words StoreAnswer writes are taken; other text leaves answer_ at -1, so a
  // required form is shown again. is_object() comes first because value() throws on JSON that is
  // not an object.
  if (doc.is_object() && doc.value("answer", "") == "consent")
    answer_ = 1;
  else if (doc.is_object() && doc.value("answer", "") == "decline")
    answer_ = 0;
  else
    engine::Log::Warning("consent: stored answer not understood; the form will ask again");
}

void LocalConsent::StoreAnswer(bool consented) {
  // Memory is set before the disk is touched, so the choice holds for this run even when the
  // folder or file cannot be written.
  answer_ = consented ? 1 : 0;
  if (answerFile_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(answerFile_.parent_path(), ec);
  nlohmann::json doc = {{"answer", consented ? "consent" : "decline"}};
  engine::AtomicFile::Write(answerFile_, doc.dump() + "\n");
}

void LocalConsent::Update(const ConsentRequestParameters& parameters, Done done) {
  // These two are fixed at the call, while answer_ is read when the reply runs, so an answer given
  // in between counts.
  bool offline = settings_.offline;
  bool required = settings_.required || parameters.debugGeographyEea;
  std::weak_ptr<bool> alive = alive_;
  worker_.Request(settings_.updateLatency,
                  [this, alive, offline, required, done = std::move(done)]() -> ServiceWorker::Continuation {
                    return [this, alive, offline, required, done] {
                      // Destroying the service drops the last strong reference to alive_, so a
                      // late reply ends here without touching this or calling done.
                      if (alive.expired()) return;
                      // A failed update leaves updated_ and status_ as they were, so CanRequestAds
                      // keeps its previous basis.
                      if (offline) {
                        if (done) done(ConsentError{2, "Consent information update failed: no network"});
                        return;
                      }
                      updated_ = true;
                      // With required true, a stored 0 still gives Obtained: the status says the
                      // question was answered, and CanRequestAds tells consent from refusal.
                      status_ = !required      ? ConsentStatus::NotRequired
                                : answer_ >= 0 ? ConsentStatus::Obtained
                                               : ConsentStatus::Required;
                      if (done) done(std::nullopt);
                    };
                  });
}

void LocalConsent::LoadAndShowConsentFormIfRequired(Done dismissed) {
  std::weak_ptr<bool> alive = alive_;
  // Unknown takes this branch too, so a call made before a successful update reports dismissal
  // without a form.
  if (status_ != ConsentStatus::Required) {
    // Nothing to ask: dismissed at once, as the real service answers.
    worker_.Request(0, [alive, dismissed]() -> ServiceWorker::Continuation {
      return [alive, dismissed] {
        if (!alive.expired() && dismissed) dismissed(std::nullopt);
      };
    });
    return;
  }
  bool fails = settings_.formFails;
  worker_.Request(settings_.formLatency, [this, alive, fails, dismissed]() -> ServiceWorker::Continuation {
    return [this, alive, fails, dismissed] {
      if (alive.expired()) return;
      if (fails) {
        if (dismissed) dismissed(ConsentError{5, "Consent form failed to load"});
        return;
      }
      ++formsShown_;
      form_->onAnswer = [this, alive, dismissed](bool consented) {
        if (alive.expired()) return;
        // The answer and status are set before dismissed runs, so CanRequestAds called inside it
        // already reflects the choice.
        StoreAnswer(consented);
        status_ = ConsentStatus::Obtained;
        if (dismissed) dismissed(std::nullopt);
      };
      form_->Open();
    };
  });
}

bool LocalConsent::CanRequestAds() const {
  if (!updated_) return answer_ == 1;  // the stored answer is all the service knows before an update
  switch (status_) {
    case ConsentStatus::NotRequired:
      return true;
    case ConsentStatus::Obtained:
      return answer_ == 1;
    default:
      return false;
  }
}

}  // namespace services
