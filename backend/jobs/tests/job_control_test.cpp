// Job control in one process: start_job held against the last check, one job at a time, the
// stop that leaves a job running until its worker has ended, the polled progress and debug log,
// backups run by the real engine against Dovecot, and a stop while a scripted server stalls.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/app.hpp"
#include "common/errors.hpp"
#include "job_mailbox.hpp"
#include "jobs/job_start.hpp"
#include "jobs/job_stop.hpp"
#include "jobs/migration_start.hpp"
#include "jobs/preflight_match.hpp"
#include "testkit/account_json.hpp"
#include "testkit/app_calls.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/recording_desktop.hpp"
#include "testkit/sleeping_child.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::call_command;
using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

// Builds the whole answer, so a test compares the envelope as well as the value: ok(nullptr) is
// {"ok": null}, a success without a result, and not an error.
Json ok(Json value) { return Json{{"ok", std::move(value)}}; }
Json error(std::string_view text) { return Json{{"error", std::string(text)}}; }

struct JobControl : testing::Test {
  // The desktop is declared before the app because the app is built from it and members are
  // initialised in the order of their declaration.
  testkit::RecordingDesktop desktop;
  App app{desktop};
  testkit::TempDir destination;

  // The key of the local destination backup_args names.
  std::string local_key() {
    // Path and format must be the ones backup_args sends. If they differed, the recorded key would
    // belong to another destination and each start would be refused with kCheckMissingText.
    LocalDestinationConfig local{destination.path().string(), ExportFormat::Eml, std::nullopt};
    return destination_key(JobType::Backup, nullptr, &local);
  }

  void record_check() {
    // The snapshot is put in place directly, as if a pre-flight check had just ended. Its folder
    // list is real: listed_snapshot signs in to the shared server for it.
    std::lock_guard lock(app.preflight().mutex);
    app.preflight().snapshot =
        std::make_shared<PreflightSnapshot>(jobtest::listed_snapshot(jobtest::account(), local_key()));
  }

  Json backup_args(const std::vector<std::string>& folders, Json extra = Json::object()) {
    Json args = {{"source", testkit::account_json(jobtest::account())},
                 {"destination", nullptr},
                 {"localDestination", {{"folderPath", destination.path().string()}, {"format", "eml"}}},
                 {"jobType", "backup"},
                 {"options", jobtest::options_json(folders)}};
    // update replaces whole top-level values: {"jobType", "migration"} swaps the type, while an
    // "options" entry would replace all the options. Tests that change one nested value edit the
    // returned object instead.
    args.update(extra);
    return args;
  }

  Json start(const Json& args) { return call_command(app, "start_job", args); }
  // A start's answer names the run that took the slot.
  testing::AssertionResult started(const Json& answer) {
    auto number = answer.value("ok", Json()).value("runNumber", Json());
    // The number must belong to the job now in the slot, so an answer that names an earlier run
    // fails too.
    if (number.is_number_unsigned() && number.get<std::uint64_t>() == app.jobs().job()->run_number)
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << answer.dump();
  }

  // Records a check of a scripted server's account and starts a backup of its INBOX.
  void start_inbox_backup(const testkit::FakeImapServer& server) {
    AccountConfig source = mailtest::local_account(server.port());
    {
      // The lock ends with this scope, before the start below, which is held against this very
      // snapshot.
      std::lock_guard lock(app.preflight().mutex);
      // The port is part of the account key, so each scripted server needs a check of its own.
      // Listing the folders also signs in to that server, so its command list is not empty when
      // the job starts.
      app.preflight().snapshot = std::make_shared<PreflightSnapshot>(jobtest::listed_snapshot(source, local_key()));
    }
    // ASSERT_TRUE leaves this function and not the test that called it. Callers therefore wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(started(start(backup_args({"INBOX"}, {{"source", testkit::account_json(source)}}))));
  }
  Json progress() { return call_command(app, "get_live_progress")["ok"]; }

  // Polls like the page until the job has finished.
  Json wait_finished() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      Json p = progress();
      // After 60 seconds the unfinished record is returned as it is. Callers have to check
      // "finished" themselves, and can then print the record.
      if (p["finished"] == true || std::chrono::steady_clock::now() > deadline) return p;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
};

TEST_F(JobControl, StartsOnlyAfterAMatchingCheck) {
  // Kept as a pointer: the comparisons below ask whether the slot still holds the same state
  // object, not whether two states look alike.
  auto idle = app.jobs().job();
  EXPECT_EQ(start(backup_args({"INBOX"})), error(kCheckMissingText));
  EXPECT_EQ(app.jobs().job(), idle);  // nothing changed

  record_check();
  auto other = backup_args({"INBOX"});
  other["source"]["username"] = "someone";
  EXPECT_EQ(start(other), error(kCheckMissingText));
  // Path and format are both part of the destination key, so a change of either one alone makes it
  // a destination that was not checked.
  for (auto [key, value] : {std::pair{"folderPath", (destination.path() / "elsewhere").string()},
                            std::pair{"format", std::string("mbox")}}) {
    auto moved = backup_args({"INBOX"});
    moved["localDestination"][key] = value;
    EXPECT_EQ(start(moved), error(kCheckMissingText)) << key << " " << value;
  }
  // Account and destination match here, so the check is the right one, but folder names are
  // compared with their case and "inbox" is not in its list. The answer changes from a missing
  // check to an outdated one.
  EXPECT_EQ(start(backup_args({"INBOX", "inbox"})), error(kCheckOutdatedText));
  auto bad_date = backup_args({"INBOX"});
  // The form is right but February 2024 has 29 days, so the reader has to look at the calendar and
  // not just at the digits.
  bad_date["options"]["dateFilterBefore"] = "2024-02-30";
  EXPECT_EQ(start(bad_date), error("Invalid date filter: expected a date as YYYY-MM-DD between 1970 and 2100."));
  EXPECT_EQ(app.jobs().job(), idle);
}

TEST_F(JobControl, AFailedStartLeavesAnIdleStateThatDoesNotBlockTheNext) {
  record_check();
  auto args = backup_args({"INBOX"});
  // Without a local destination there is no destination key to compare, so the request passes the
  // check and is refused later, by the start itself.
  args.erase("localDestination");
  EXPECT_EQ(start(args), error(kLocalDestinationRequired));
  auto failed = app.jobs().job();
  EXPECT_FALSE(failed->running.load());
  // A start that failed is not a run that ended, so a polling page must not see it as finished.
  EXPECT_EQ(progress()["finished"], false);
  EXPECT_EQ(start(args), error(kLocalDestinationRequired));  // not "already running"
  // The second try put a state of its own in the slot. This kind of refusal comes after the slot
  // has changed, unlike those of the test above, which leave the old state in place.
  EXPECT_NE(app.jobs().job(), failed);

  // backup_args leaves "destination" null, which is right for a backup but is what a migration
  // cannot do without.
  args = backup_args({"INBOX"}, {{"jobType", "migration"}});
  EXPECT_EQ(start(args), error(kDestinationRequired));
  EXPECT_FALSE(app.jobs().job()->running.load());
}

TEST_F(JobControl, ASecondStartWhileOneRunsIsRefusedAndLeavesItAlone) {
  record_check();
  // Takes the slot without starting a worker, so the job counts as running for the whole test and
  // no timing is involved.
  auto running = install_new_job(app.jobs()).value();
  // The line marks this record: if the refused start had replaced or reset the progress, it would
  // be gone from the poll below.
  running->progress->update([](LiveProgress& p) { push_log_line(p, "copying"); });
  EXPECT_EQ(start(backup_args({"INBOX"})), error(kJobAlreadyRunning));
  EXPECT_EQ(app.jobs().job(), running);
  EXPECT_EQ(progress()["logLines"], Json::array({"copying"}));
  // Taking the slot is refused at this level too, so the rule of one job at a time does not rest
  // on start_job alone.
  EXPECT_EQ(install_new_job(app.jobs()).error(), kJobAlreadyRunning);
}

TEST_F(JobControl, ABackupRunsToItsEndAndRegistersItsFolder) {
  record_check();
  EXPECT_TRUE(started(start(backup_args({"INBOX", "Sent"}))));
  Json done = wait_finished();
  ASSERT_EQ(done["finished"], true) << done.dump();
  // INBOX holds 4 messages and Sent 2 in the shared mailbox, hence 6 here and in the verification
  // below.
  EXPECT_EQ(done["processedMessages"], 6) << done.dump();
  EXPECT_TRUE(done["errors"].empty()) << done.dump();
  ASSERT_TRUE(done["outputDir"].is_string());
  fs::path folder = done["outputDir"].get<std::string>();
  // The run makes its own folder directly inside the chosen one, and that inner folder is what
  // gets registered.
  EXPECT_EQ(folder.parent_path(), destination.path());
  EXPECT_TRUE(fs::is_directory(folder / "INBOX"));
  EXPECT_FALSE(fs::exists(folder / jobtest::kBulk));  // only the selected folders
  EXPECT_EQ(app.written_paths()->paths, std::vector<fs::path>{folder});
  EXPECT_FALSE(app.jobs().job()->running.load());
  const Json& check = done["verification"];
  EXPECT_EQ(check["kind"], "local");
  EXPECT_EQ(check["status"], "complete") << check.dump();
  EXPECT_EQ(check["present"], 6);
  EXPECT_TRUE(fs::is_regular_file(check["reportPath"].get<std::string>()));

  // The record stays readable until the next start; its elapsed time no longer moves.
  app.jobs().job()->start_time = std::chrono::system_clock::now() - std::chrono::hours(1);
  // With the start moved back an hour, a time still worked out from it would be some 3600 seconds.
  // An equal value shows that it was fixed when the run ended.
  EXPECT_EQ(progress()["elapsedSeconds"], done["elapsedSeconds"]);
}

TEST_F(JobControl, ADryRunRegistersNoFolder) {
  record_check();
  auto args = backup_args({"INBOX"});
  // Set on the finished arguments, because passing "options" as an extra would replace the other
  // options as well.
  args["options"]["dryRun"] = true;
  EXPECT_TRUE(started(start(args)));
  EXPECT_EQ(wait_finished()["finished"], true);
  EXPECT_TRUE(app.written_paths()->paths.empty());
}

TEST_F(JobControl, ElapsedTimeGrowsWhilePolledAndNeverFalls) {
  auto job = install_new_job(app.jobs()).value();
  job->start_time = std::chrono::system_clock::now() - std::chrono::seconds(42);
  // Whole seconds are reported, so the few milliseconds between setting the start and polling do
  // not show.
  EXPECT_EQ(progress()["elapsedSeconds"], 42);
  job->start_time = std::chrono::system_clock::now() - std::chrono::seconds(5);  // clock set back
  // Plain subtraction would now give 5. The poll keeps to the highest value it has reported, 42,
  // so the page does not see time run backwards.
  EXPECT_EQ(progress()["elapsedSeconds"], 42);
}

TEST_F(JobControl, TheDebugLogTravelsWholeOnlyOnRequest) {
  auto job = install_new_job(app.jobs()).value();
  job->progress->update([](LiveProgress& p) {
    for (int i = 0; i < 50'000; ++i) push_debug_line(p, "debug " + std::to_string(i));
  });
  // The poll is made many times during a run, so it carries an empty list in place of the lines,
  // however many there are.
  EXPECT_EQ(progress()["debugLog"], Json::array());
  Json log = call_command(app, "get_debug_log")["ok"];
  ASSERT_EQ(log.size(), 50'000u);
  EXPECT_EQ(log.front(), "debug 0");
  EXPECT_EQ(log.back(), "debug 49999");
}

// Stands for the worker of a run: adds lines until it is asked to stop, then holds on until the
// test lets it end, as a run that still writes its last files.
class TestWorker {
 public:
  explicit TestWorker(std::shared_ptr<JobState> job) : job_(std::move(job)), thread_([this] { run(); }) {}
  // Releasing comes first, or join would wait for a worker that still holds on. The worker looks
  // at the release only after a stop request, so a test has to stop the job before this object
  // goes out of scope.
  ~TestWorker() {
    release();
    thread_.join();
  }
  // Can be called more than once, as the test and the destructor both do: released_ stays true
  // once it is set.
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    cv_.notify_all();
  }

 private:
  void run() {
    // First phase: the count moves like that of a working run until the stop flag is seen, within
    // about a millisecond of its being set.
    while (!job_->stop_requested->load()) {
      job_->progress->update([](LiveProgress& p) { ++p.processed_messages; });
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::unique_lock lock(mutex_);
    // The predicate covers a release that came before the wait began, whose notification nobody
    // heard, and wake-ups without a cause.
    cv_.wait(lock, [this] { return released_; });
    lock.unlock();
    // The line has to be in the record before finish_run ends the job: wait_finished returns as
    // soon as it sees the end, and the test then reads the log.
    job_->progress->update([](LiveProgress& p) { push_log_line(p, "worker ended"); });
    finish_run(*job_);
  }

  std::shared_ptr<JobState> job_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
  // Declared last so that the job, the mutex, the condition and the flag exist before the thread
  // starts to use them.
  std::thread thread_;
};

TEST_F(JobControl, AStoppedJobRunsUntilItsWorkerHasEnded) {
  record_check();
  auto job = install_new_job(app.jobs()).value();
  TestWorker worker(job);

  // One below the current number, as a page would send it that still shows the run before.
  Json earlier = {{"runNumber", job->run_number - 1}};
  EXPECT_EQ(call_command(app, "stop_job", earlier), ok(nullptr));  // an ended run: this one goes on
  EXPECT_FALSE(job->stop_requested->load());
  EXPECT_EQ(call_command(app, "stop_job", {{"runNumber", job->run_number}}), ok(kJobStoppedLine));
  // The stop has only asked. The worker is held until release(), so the job must still count as
  // running, stay unfinished and keep the slot from the next start.
  EXPECT_TRUE(job->running.load());
  Json stopping = progress();
  EXPECT_EQ(stopping["finished"], false);
  EXPECT_EQ(stopping["logLines"], Json::array({kJobStoppedLine}));
  EXPECT_EQ(start(backup_args({"INBOX"})), error(kJobAlreadyRunning));
  EXPECT_EQ(call_command(app, "stop_job"), ok(kJobStoppedLine));  // a second stop adds no line
  EXPECT_EQ(progress()["logLines"].size(), 1u);

  worker.release();
  Json ended = wait_finished();
  // The order shows that the worker could still write to the record after the stop was logged.
  EXPECT_EQ(ended["logLines"], Json::array({kJobStoppedLine, "worker ended"}));
  EXPECT_FALSE(job->running.load());
  // The slot is free now that the worker has ended, and the check recorded at the top still serves
  // for this start.
  EXPECT_TRUE(started(start(backup_args({"INBOX"}))));
  EXPECT_EQ(wait_finished()["finished"], true);
}

TEST_F(JobControl, StoppingWithoutARunningJobFinishesTheRecord) {
  // A fresh app has an idle state. With neither a run nor a child to end, the answer is null and
  // no line is logged, yet the record is marked finished and its stop flag set.
  EXPECT_EQ(call_command(app, "stop_job"), ok(nullptr));
  Json p = progress();
  EXPECT_EQ(p["finished"], true);
  EXPECT_EQ(p["elapsedSeconds"], 0);
  EXPECT_EQ(p["logLines"], Json::array());
  EXPECT_TRUE(app.jobs().job()->stop_requested->load());
}

TEST_F(JobControl, StoppingEndsTheChildAndWaitsForIt) {
  // There is no worker here, so the child is all the stop has to deal with, and it must be done
  // with it by the time the command answers.
  auto job = install_new_job(app.jobs()).value();
  auto* child = new testkit::SleepingChild;
  // The slot owns the child from here on. The raw pointer must not be used after the stop, which
  // releases it.
  job->child_slot.child.reset(child);
  EXPECT_EQ(call_command(app, "stop_job"), ok(kJobStoppedLine));
  EXPECT_FALSE(job->child_slot.child);  // waited for, collected and released
  EXPECT_EQ(progress()["logLines"], Json::array({kJobStoppedLine}));
}

TEST_F(JobControl, AChildThatEndedByItselfIsNoFailure) {
  // An idle state put in place by hand: it does not count as running, but it will hold a child.
  auto job = new_job_state(JobPhase::Idle);
  app.jobs().current = job;
  auto child = std::make_unique<testkit::SleepingChild>();
  child->kill();
  // Killed and collected beforehand, so the process is already gone when the stop comes to look at
  // it.
  child->collect();
  job->child_slot.child = std::move(child);
  // Unlike the idle state without a child, which is answered with null, a child in the slot makes
  // this a stopped job.
  EXPECT_EQ(call_command(app, "stop_job"), ok(kJobStoppedLine));
  Json p = progress();
  EXPECT_EQ(p["finished"], true);
  EXPECT_EQ(p["logLines"], Json::array({kJobStoppedLine}));
}

// A child the system will not end.
class StubbornChild : public JobChild {
 public:
  // Reports the child as still alive, so the stop goes on to kill(), which fails.
  bool exit_collected() const override { return false; }
  void kill() override { throw std::system_error(EPERM, std::generic_category(), "kill"); }
  void wait() override {}
};

TEST_F(JobControl, AChildThatCannotBeEndedFailsTheStopAndStaysInTheSlot) {
  auto job = install_new_job(app.jobs()).value();
  job->child_slot.child = std::make_unique<StubbornChild>();
  Json answer = call_command(app, "stop_job");
  ASSERT_TRUE(answer.contains("error"));
  // Just the beginning is compared: std::system_error puts the system's own wording for EPERM
  // after "kill: ", and that differs between platforms.
  EXPECT_EQ(answer["error"].get<std::string>().rfind("Failed to stop job: kill: ", 0), 0u) << answer.dump();
  // A failed stop keeps the child in the slot, so it is not lost while it may still be running.
  // The request stays set, but no line claims that the job was stopped.
  EXPECT_TRUE(job->child_slot.child);
  EXPECT_TRUE(job->running.load());
  EXPECT_TRUE(job->stop_requested->load());
  EXPECT_EQ(progress()["logLines"], Json::array());
  // No worker is there to end this run, so the test does it by hand.
  job->running.store(false);
}

TEST_F(JobControl, AChildStoredAfterTheStopRequestIsEndedAtOnce) {
  auto job = new_job_state(JobPhase::Running);
  // The case of a stop that comes while the child is being launched: it finds an empty slot and
  // has nothing to kill. Whoever stores the child afterwards must look at the flag, or the child
  // would run on.
  job->stop_requested->store(true);
  auto child = std::make_unique<testkit::SleepingChild>();
  auto* held = child.get();
  store_sidecar_child(*job, std::move(child));
  // collect() gives the signal that ended the child. SIGKILL shows that it was killed and did not
  // just finish its sleep.
  EXPECT_EQ(held->collect(), SIGKILL);
  EXPECT_EQ(job->child_slot.child.get(), held);
}

TEST_F(JobControl, ABackupStoppedMidwayKeepsWhatItSavedAndEndsOnItsOwn) {
  record_check();
  // The folder of 3000 messages gives the stop time to arrive while the run is still going.
  ASSERT_TRUE(started(start(backup_args({jobtest::kBulk}))));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Waits until at least one message is saved, so that the stop falls in the middle of the copying
  // and not before it.
  while (progress()["processedMessages"] == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(call_command(app, "stop_job"), ok(kJobStoppedLine));

  Json ended = wait_finished();
  ASSERT_EQ(ended["finished"], true);
  EXPECT_FALSE(app.jobs().job()->running.load());
  auto saved = ended["processedMessages"].get<std::uint64_t>();
  EXPECT_GT(saved, 0u);
  EXPECT_LT(saved, static_cast<std::uint64_t>(jobtest::kBulkMessages)) << "the run ended before the stop";
  const auto& lines = ended["logLines"];
  // Searched for rather than expected at a fixed place, since the engine writes lines of its own
  // around it.
  EXPECT_NE(std::find(lines.begin(), lines.end(), Json(kJobStoppedLine)), lines.end());
  EXPECT_EQ(lines.back().get<std::string>().rfind("Job stopped by user. ", 0), 0u) << lines.dump();
  std::size_t files = 0;
  // Each .eml file adds 1, as the comparison is a bool. Equality with the reported count shows
  // that no message was counted without its file and that no partly written one is left under that
  // extension.
  for (const auto& e : fs::recursive_directory_iterator(ended["outputDir"].get<std::string>()))
    files += e.path().extension() == ".eml";
  EXPECT_EQ(files, saved);
  EXPECT_TRUE(started(start(backup_args({"INBOX"}))));
  EXPECT_EQ(wait_finished()["finished"], true);
}

// Where a scripted server stops answering in the middle of a backup's run.
enum class Stall { CountingSearch, FolderSearch, ContentLiteral };

bool fetches_contents(const std::string& command) {
  // A FETCH that asks for RFC822.SIZE belongs to the listing of sizes: "UID FETCH 1:3 (UID
  // RFC822.SIZE)" gives false. Other UID FETCH commands count as reading contents.
  return command.starts_with("UID FETCH") && command.find("RFC822.SIZE") == std::string::npos;
}

// One folder of three messages. The server stalls at `stall`: it answers nothing to the first UID
// SEARCH (the counting pass) or the second (the folder's opening for its messages), or sends a
// few bytes of the first literal of a FETCH of contents and then nothing.
FakeImapServer::Handler stalling_mailbox(Stall stall) {
  // Shared, so that copies of the handler count on the same number. It runs over all connections
  // to one server, not per connection.
  auto searches = std::make_shared<std::atomic<int>>(0);
  return [stall, searches](const ImapCommand& c) -> FakeReply {
    std::string verb = c.verb();
    if (verb == "LIST") return {"* LIST (\\HasNoChildren) \"/\" INBOX\r\n" + tagged(c, "OK")};
    // Three messages with UIDs 1 to 3, hence a next UID of 4. This has to agree with the SEARCH
    // and FETCH answers below.
    if (verb == "EXAMINE")
      return {"* 3 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\n* OK [UIDNEXT 4] ok\r\n" + tagged(c, "OK [READ-ONLY] done")};
    if (verb == "UID SEARCH") {
      int n = ++*searches;
      bool stalls = (stall == Stall::CountingSearch && n == 1) || (stall == Stall::FolderSearch && n == 2);
      // The plus binds tighter than the conditional, so a stall leaves out the tagged line as
      // well. Without it the client cannot take the command as answered and goes on waiting.
      return {stalls ? "" : "* SEARCH 1 2 3\r\n" + tagged(c, "OK")};
    }
    if (verb == "UID FETCH" && !fetches_contents(c.text))
      return {"* 1 FETCH (UID 1 RFC822.SIZE 500)\r\n* 2 FETCH (UID 2 RFC822.SIZE 500)\r\n"
              "* 3 FETCH (UID 3 RFC822.SIZE 500)\r\n" +
              tagged(c, "OK")};
    // Announces 500 bytes but sends a header line of 27, and no tagged line, so the client is left
    // waiting inside the literal.
    if (verb == "UID FETCH") return {"* 1 FETCH (UID 1 BODY[] {500}\r\nFrom: someone@example.org\r\n"};
    if (verb == "LOGOUT") return {"* BYE\r\n" + tagged(c, "OK")};
    return {tagged(c, "OK")};
  };
}

// Whether the server has received the command it stalls on.
bool reached(const FakeImapServer& server, Stall stall) {
  auto commands = server.commands_received();
  if (stall == Stall::ContentLiteral) return std::any_of(commands.begin(), commands.end(), fetches_contents);
  auto searches = std::count_if(commands.begin(), commands.end(),
                                [](const std::string& c) { return c.starts_with("UID SEARCH"); });
  // The stalled command is itself among those received, so the second search counts as reached
  // once two have come in.
  return searches >= (stall == Stall::CountingSearch ? 1 : 2);
}

std::size_t logins(const FakeImapServer& server) {
  auto commands = server.commands_received();
  return std::count_if(commands.begin(), commands.end(), [](const std::string& c) { return c.starts_with("LOGIN "); });
}

TEST_F(JobControl, AStopWhileTheServerStallsEndsTheJobAtOnceAndSignsInNoMore) {
  struct Case {
    const char* name;
    Stall stall;
  } cases[] = {
      {"in the counting pass's search", Stall::CountingSearch},
      {"in the folder's opening", Stall::FolderSearch},
      {"in the literal of a message's content", Stall::ContentLiteral},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a server, and so a search counter, of its own, while the app and its job slot
    // are reused. A case can start because the one before has waited for its job to finish.
    FakeImapServer server(FakeImapServer::kGreeting, stalling_mailbox(c.stall));
    ASSERT_NO_FATAL_FAILURE(start_inbox_backup(server));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!reached(server, c.stall) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(reached(server, c.stall));
    // Taken before the stop, because a run that mistook the broken wait for a lost connection
    // would sign in again and raise these counts.
    std::size_t logins_before = logins(server);
    int connections_before = server.connections();

    // The stalled answer never comes and its deadline is minutes away: a job that ends within the
    // wait was ended by the stop.
    EXPECT_EQ(call_command(app, "stop_job"), ok(kJobStoppedLine));
    Json ended = wait_finished();
    ASSERT_EQ(ended["finished"], true);
    // Being stopped is not an error of the run, even though a command was cut off without its
    // answer.
    EXPECT_TRUE(ended["errors"].empty()) << ended.dump();
    // The message whose literal had begun to arrive is not counted as saved.
    EXPECT_EQ(ended["logLines"].back().get<std::string>().rfind("Job stopped by user. 0 messages saved", 0), 0u)
        << ended.dump();
    EXPECT_EQ(logins(server), logins_before);
    EXPECT_EQ(server.connections(), connections_before);
  }
}

// One folder of two messages, the second announced longer than the largest message the client
// takes.
FakeReply mailbox_with_a_huge_message(const ImapCommand& c) {
  const std::string small = "From: someone@example.org\r\nSubject: small\r\n\r\nhello\r\n";
  std::string verb = c.verb();
  if (verb == "LIST") return {"* LIST (\\HasNoChildren) \"/\" INBOX\r\n" + tagged(c, "OK")};
  if (verb == "EXAMINE") return {"* 2 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\n* OK [UIDNEXT 3] ok\r\n" + tagged(c, "OK")};
  if (verb == "UID SEARCH") return {"* SEARCH 1 2\r\n" + tagged(c, "OK")};
  // A FETCH that asks for the envelope, and the verbs not handled above, get a plain OK without
  // data.
  if (verb != "UID FETCH" || c.text.find("ENVELOPE") != std::string::npos) return {tagged(c, "OK")};
  // UID 2 is listed with 300,000,000 bytes, above the limit of 256 MiB, which is 268,435,456.
  if (c.text.find("RFC822.SIZE") != std::string::npos)
    return {"* 1 FETCH (UID 1 RFC822.SIZE " + std::to_string(small.size()) +
            ")\r\n* 2 FETCH (UID 2 RFC822.SIZE 300000000)\r\n" + tagged(c, "OK")};
  if (c.text.starts_with("UID FETCH 1 "))
    return {"* 1 FETCH (UID 1 RFC822 {" + std::to_string(small.size()) + "}\r\n" + small + ")\r\n" + tagged(c, "OK")};
  // The announcement is all that is sent. The client must refuse by the length alone, since
  // neither the contents nor a tagged line will follow.
  if (c.text.starts_with("UID FETCH 2 ")) return {"* 2 FETCH (UID 2 RFC822 {300000000}\r\n"};
  return {tagged(c, "OK")};
}

TEST_F(JobControl, AMessageLargerThanTheClientTakesIsNotSavedAndNamed) {
  FakeImapServer server(FakeImapServer::kGreeting, mailbox_with_a_huge_message);
  ASSERT_NO_FATAL_FAILURE(start_inbox_backup(server));
  Json ended = wait_finished();
  ASSERT_EQ(ended["finished"], true);
  EXPECT_EQ(ended["processedMessages"], 1);
  // One skipped message is reported at several levels: an error for the folder, one that sums up
  // the folders, a warning that names the UID, and the cause in the debug log.
  EXPECT_EQ(ended["errors"],
            Json::array({"Folder \"INBOX\": 1 of 2 messages were not saved.", "Folders not saved in full: \"INBOX\""}));
  EXPECT_EQ(ended["warnings"], Json::array({"Folder \"INBOX\": a message could not be read and was skipped (UID 2)."}));
  EXPECT_EQ(ended["verification"]["missing"], 1);
  Json debug = call_command(app, "get_debug_log")["ok"];
  // Both parts must stand in the same line, so that the cause is tied to this message.
  EXPECT_TRUE(std::any_of(debug.begin(), debug.end(), [](const Json& line) {
    return line.get<std::string>().find("UID 2 in INBOX: ") != std::string::npos &&
           line.get<std::string>().find("server literal longer than 256 MiB") != std::string::npos;
  })) << debug.dump();
}

}  // namespace
}  // namespace korvanta
