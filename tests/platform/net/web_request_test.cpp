/*
 * Exercises web requests against a local server: success, HTTP errors, broken and slow
 * connections, size caps, redirects, image decoding, cancelling and waiting from a routine. The
 * fixture registers routes that misbehave in chosen ways and then starts the server. A test builds
 * a request, sends it and steps the app, since transfers move only in the app's poll; afterwards
 * it checks the result, the error text and the bytes counted. Tests that change the limits do so
 * before they build the request.
 */
#include "platform/net/web_request.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/net/http_client.h"
#include "platform/render/texture.h"
#include "tests/support/net_test.h"

using namespace platform;
using net_test::NetTest;

namespace {

using Result = WebRequest::Result;

class WebRequestTest : public NetTest {
protected:
    void SetUp() override {
        auto& s = http.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, world", "text/plain");
            res.set_header("X-Extra", "yes");
        });
        s.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("error page", "text/html");
        });
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // Outlasts both limits tested on it: a request timeout of 300 and a low-speed window
            // of one second.
            http.Stall(3000);
            res.set_content("late", "text/plain");
        });
        // Declares 1000 bytes, sends 100, then drops the connection.
        s.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The second call comes with offset 100; returning false
                                         // there drops the connection with 900 bytes still owed.
                                         if (offset > 0) return false;
                                         std::string part(100, 'x');
                                         sink.write(part.data(), part.size());
                                         return true;
                                     });
        });
        // Declares far more than any cap; would send it slowly if asked.
        s.Get("/huge", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100'000'000, "application/octet-stream",
                                     [this](size_t, size_t, httplib::DataSink& sink) {
                                         std::string part(100, 'x');
                                         sink.write(part.data(), part.size());
                                         http.Stall(20);
                                         return !http.stopping();
                                     });
        });
        // No length: chunks until the client gives up (or 100 kB).
        s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            // Shared so that the count lives on after this handler returns, for as long as the
            // provider is called; each request gets its own.
            auto sent = std::make_shared<size_t>(0);
            res.set_chunked_content_provider("application/octet-stream", [this, sent](size_t, httplib::DataSink& sink) {
                std::string part(200, 'y');
                sink.write(part.data(), part.size());
                *sent += part.size();
                // 500 chunks of 200 bytes reach 100,000; done() then ends the chunked body.
                if (*sent >= 100'000 || http.stopping()) sink.done();
                return true;
            });
        });
        // Four chunks of 250 bytes with pauses, with or without a declared length.
        auto slow = [this](bool withLength) {
            // Captures are by value because the handler and its chunk function outlive SetUp,
            // where slow is a local.
            return [this, withLength](const httplib::Request&, httplib::Response& res) {
                auto chunk = [this, withLength](size_t offset, httplib::DataSink& sink) {
                    std::string part(250, 'p');
                    sink.write(part.data(), part.size());
                    http.Stall(40);
                    // With a declared length the server stops by itself at 1000 bytes. A chunked
                    // body needs done(): the fourth call has offset 750, and 750 + 250 reaches
                    // 1000.
                    if (!withLength && offset + 250 >= 1000) sink.done();
                    return true;
                };
                if (withLength)
                    res.set_content_provider(1000, "text/plain",
                                             [chunk](size_t offset, size_t, httplib::DataSink& sink) { return chunk(offset, sink); });
                else
                    res.set_chunked_content_provider("text/plain", [chunk](size_t offset, httplib::DataSink& sink) {
                        return chunk(offset, sink);
                    });
            };
        };
        s.Get("/slow", slow(true));
        s.Get("/slow-chunked", slow(false));
        // /hop/N redirects N more times before answering.
        s.Get("/hop/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            // /hop/5 leads to /hop/4 and so on down to /hop/0, which makes five redirects before
            // the text.
            const int n = std::stoi(req.matches[1]);
            if (n == 0)
                res.set_content("arrived", "text/plain");
            else
                res.set_redirect("/hop/" + std::to_string(n - 1));
        });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        // Plain http to another host name (one that reaches this very server).
        s.Get("/away/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string how = req.matches[1];
            const std::string port = std::to_string(http.port());
            if (how == "host") res.set_redirect("http://localhost:" + port + "/hello");
            if (how == "userinfo") res.set_redirect("http://127.0.0.1@localhost:" + port + "/hello");
            if (how == "local") res.set_redirect("http://127.0.0.1:" + port + "/hello");
        });
        // A byte now and then, never enough to finish.
        s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            // One byte between pauses keeps the connection alive without getting near a useful
            // speed; the answer ends only when the server stops or the client leaves.
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                sink.write("t", 1);
                http.Stall(300);
                if (http.stopping()) sink.done();
                return true;
            });
        });
        s.Get("/image.png", [](const httplib::Request&, httplib::Response& res) {
            // Encoded from a known texture, so the test can check the size 4 by 2 and the red
            // pixel at (1, 1) after decoding.
            Texture t(4, 2);
            t.SetPixel32(1, 1, Color32{255, 0, 0, 255});
            auto png = t.EncodeToPNG();
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        s.Get("/not-image.png", [](const httplib::Request&, httplib::Response& res) {
            // The content type claims a PNG, so the decoder has to find out that it is none.
            res.set_content("<html>not an image</html>", "image/png");
        });
        http.Start();
    }
};

TEST_F(WebRequestTest, TextRequestSucceedsAndChangesStateOnlyInThePoll) {
    auto r = WebRequest::Get(http.Url("/hello"));
    r->Send();
    // Nothing has happened yet: the transfer advances only in the frame's poll.
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(r->result(), Result::InProgress);
    EXPECT_EQ(r->downloadedBytes(), 0u);
    EXPECT_EQ(r->downloadProgress(), 0.0f);

    ASSERT_TRUE(StepUntilDone(*r));
    EXPECT_EQ(r->result(), Result::Success);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "hello, world");
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->downloadedBytes(), 12u);
    EXPECT_EQ(r->downloadProgress(), 1.0f);
    EXPECT_EQ(r->GetResponseHeader("Content-Length"), "12");
    // Header names match in any case, and a missing header is told apart from an empty one by
    // nullopt.
    EXPECT_EQ(r->GetResponseHeader("content-length"), "12");
    EXPECT_EQ(r->GetResponseHeader("x-extra"), "yes");
    EXPECT_EQ(r->GetResponseHeader("X-Missing"), std::nullopt);
    // A finished request no longer counts as active, though the object still lives.
    EXPECT_EQ(app.Service<HttpClient>()->activeCount(), 0u);
}

TEST_F(WebRequestTest, ErrorStatusesAreProtocolErrors) {
    for (int status : {400, 404, 500, 503}) {
        auto r = WebRequest::Get(http.Url("/status/" + std::to_string(status)));
        r->Send();
        ASSERT_TRUE(StepUntilDone(*r)) << status;
        EXPECT_EQ(r->result(), Result::ProtocolError) << status;
        EXPECT_EQ(r->responseCode(), status);
        EXPECT_NE(r->error().find(std::to_string(status)), std::string::npos) << r->error();
    }
    // Statuses below 400 are not errors of the request.
    auto ok = WebRequest::Get(http.Url("/status/204"));
    ok->Send();
    ASSERT_TRUE(StepUntilDone(*ok));
    EXPECT_EQ(ok->result(), Result::Success);
    EXPECT_EQ(ok->responseCode(), 204);
}

TEST_F(WebRequestTest, NoServerIsAConnectionError) {
    // A port that was free a moment ago and has nobody listening on it now.
    int port = 0;
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The port stays 0 from the zeroed struct, so the system picks a free one; getsockname
        // reads back which.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        // Closed without ever listening, so a connection to the port is turned away.
        close(fd);
    }
    auto r = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x");
    r->Send();
    ASSERT_TRUE(StepUntilDone(*r));
    EXPECT_EQ(r->result(), Result::ConnectionError);
    EXPECT_EQ(r->responseCode(), 0);
    EXPECT_FALSE(r->error().empty());
}

TEST_F(WebRequestTest, StallEndsAtTheWholeRequestTimeout) {
    // The timeout of 300 is far shorter than the server's wait of 3000, so the late answer cannot
    // arrive first.
    ShortLimits(1000, 300);
    auto r = WebRequest::Get(http.Url("/stall"));
    r->Send();
    ASSERT_TRUE(StepUntilDone(*r, 3000));
    EXPECT_EQ(r->result(), Result::ConnectionError);
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
}

// A server that answers nothing, or a byte now and then, fails the request once the low-speed
// window has passed, long before the whole-request timeout.
TEST_F(WebRequestTest, StalledOrTricklingAnswersFailAtTheLowSpeedWindow) {
    HttpLimits l;
    // The whole-request timeout is set far beyond the 2500 ms the test waits, so a failure within
    // that time must come from the low-speed window of one second.
    l.totalTimeoutMs = 20'000;
    l.lowSpeedWindowSeconds = 1;
    WebRequest::SetLimits(l);
    for (const char* path : {"/stall", "/trickle"}) {
        const auto start = std::chrono::steady_clock::now();
        auto r = WebRequest::Get(http.Url(path));
        r->Send();
        ASSERT_TRUE(StepUntilDone(*r, 2500)) << path;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500)) << path;
        EXPECT_EQ(r->result(), Result::ConnectionError) << path;
        EXPECT_NE(r->error().find("too slow"), std::string::npos) << path << ": " << r->error();
    }
    // A steady answer slower than one frame but far above the floor arrives.
    auto slow = WebRequest::Get(http.Url("/slow"));
    slow->Send();
    ASSERT_TRUE(StepUntilDone(*slow));
    EXPECT_EQ(slow->result(), Result::Success);
    // A fresh HttpLimits holds the default values; the low-speed floor must be above zero, or no
    // answer could be slower than it.
    const HttpLimits shipped;
    EXPECT_EQ(shipped.lowSpeedWindowSeconds, 15);
    EXPECT_GT(shipped.lowSpeedBytesPerSecond, 0);
}

// A request's own cap, below its kind's, bounds a declared length and a body without one alike.
TEST_F(WebRequestTest, ARequestsOwnCapCutsTheAnswerThere) {
    // /slow declares 1000 bytes and fails on that number alone; /endless declares none, so three
    // chunks of 200 fit and the fourth passes 600.
    for (const char* path : {"/slow", "/endless"}) {
        auto r = WebRequest::Get(http.Url(path));
        r->SetMaxBytes(600).Send();
        ASSERT_TRUE(StepUntilDone(*r)) << path;
        EXPECT_EQ(r->result(), Result::ConnectionError) << path;
        EXPECT_LE(r->downloadedBytes(), 600u) << path;
        EXPECT_NE(r->error().find("larger than the 600 bytes"), std::string::npos) << path << ": " << r->error();
    }
    auto fits = WebRequest::Get(http.Url("/slow"));
    // A body of exactly the cap is still allowed: 1000 bytes under a cap of 1000.
    fits->SetMaxBytes(1000).Send();
    ASSERT_TRUE(StepUntilDone(*fits));
    EXPECT_EQ(fits->result(), Result::Success);
}

TEST_F(WebRequestTest, CutConnectionIsAConnectionErrorWithThePartialCount) {
    auto r = WebRequest::Get(http.Url("/cut"));
    r->Send();
    ASSERT_TRUE(StepUntilDone(*r));
    EXPECT_EQ(r->result(), Result::ConnectionError);
    // What arrived before the cut is still counted: 100 of the 1000 declared bytes, so progress
    // stays below 1.
    EXPECT_EQ(r->downloadedBytes(), 100u);
    EXPECT_LT(r->downloadProgress(), 1.0f);
}

TEST_F(WebRequestTest, DeclaredLengthOverTheCapIsRefusedBeforeTheBody) {
    ShortLimits(1000, 5000);
    // The three factories share one signature, so one loop proves that the cap applies to text,
    // bytes and textures alike.
    for (auto make : {&WebRequest::Get, &WebRequest::GetBytes, &WebRequest::GetTexture}) {
        auto r = make(http.Url("/huge"));
        r->Send();
        ASSERT_TRUE(StepUntilDone(*r));
        EXPECT_EQ(r->result(), Result::ConnectionError);
        // Zero bytes show that the declared 100,000,000 was enough to refuse; the body was not
        // read up to the cap.
        EXPECT_EQ(r->downloadedBytes(), 0u);
        EXPECT_NE(r->error().find("larger than"), std::string::npos) << r->error();
    }
}

TEST_F(WebRequestTest, BodyPassingTheCapIsAborted) {
    ShortLimits(1000, 5000);
    auto r = WebRequest::GetBytes(http.Url("/endless"));
    r->Send();
    ASSERT_TRUE(StepUntilDone(*r));
    EXPECT_EQ(r->result(), Result::ConnectionError);
    // Five chunks of 200 fill the cap of 1000 and the sixth goes over it; the surplus is neither
    // counted nor kept.
    EXPECT_LE(r->downloadedBytes(), 1000u);
    EXPECT_TRUE(r->data().size() <= 1000u);
    EXPECT_NE(r->error().find("larger than"), std::string::npos) << r->error();

    // The same body under a cap it fits in arrives whole.
    ShortLimits(200'000, 5000);
    auto whole = WebRequest::GetBytes(http.Url("/endless"));
    whole->Send();
    ASSERT_TRUE(StepUntilDone(*whole));
    EXPECT_EQ(whole->result(), Result::Success);
    EXPECT_EQ(whole->data().size(), 100'000u);
}

TEST_F(WebRequestTest, ProgressFollowsContentLengthAndStaysZeroWithoutIt) {
    struct Case {
        const char* path;
        bool expectPartial;
    };
    for (const Case& c : {Case{"/slow", true}, Case{"/slow-chunked", false}}) {
        auto r = WebRequest::Get(http.Url(c.path));
        r->Send();
        std::vector<float> seen;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Steps by hand instead of with StepUntilDone, to record the progress after each poll. The
        // limit of five seconds keeps a hung transfer from blocking the test.
        while (!r->isDone() && std::chrono::steady_clock::now() < end) {
            Step();
            seen.push_back(r->downloadProgress());
            // Shorter than the pauses between chunks, so some polls see a body that is only partly
            // there.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(r->result(), Result::Success) << c.path;
        EXPECT_EQ(r->downloadedBytes(), 1000u);
        bool partial = false;
        for (size_t i = 0; i < seen.size(); ++i) {
            // With a length, 250 of 1000 bytes show as 0.25; without one, progress goes from 0
            // straight to 1 when the request succeeds.
            if (seen[i] > 0 && seen[i] < 1) partial = true;
            if (i > 0) {
                EXPECT_GE(seen[i], seen[i - 1]) << c.path;
            }
        }
        EXPECT_EQ(partial, c.expectPartial) << c.path;
        EXPECT_EQ(seen.back(), 1.0f);
    }
}

TEST_F(WebRequestTest, RedirectsAreFollowedAtMostFiveTimesAndOnlyToHttp) {
    struct Case {
        std::string path;
        Result expected;
    };
    // Five hops are followed and the sixth is refused. The file address is refused for its scheme,
    // on the first redirect.
    for (const Case& c : std::vector<Case>{{"/hop/5", Result::Success},
                                           {"/hop/6", Result::ConnectionError},
                                           {"/to-file", Result::ConnectionError}}) {
        auto r = WebRequest::Get(http.Url(c.path));
        r->Send();
        ASSERT_TRUE(StepUntilDone(*r)) << c.path;
        EXPECT_EQ(r->result(), c.expected) << c.path << ": " << r->error();
        if (c.expected == Result::Success) {
            EXPECT_EQ(r->text(), "arrived");
        }
    }
}

// Every hop keeps the rule of the first address: plain http only to 127.0.0.1.
TEST_F(WebRequestTest, ARedirectToPlainHttpOnAnotherHostIsRefusedAtAnyHop) {
    for (const char* how : {"host", "userinfo"}) {
        auto r = WebRequest::Get(http.Url(std::string("/away/") + how));
        r->Send();
        ASSERT_TRUE(StepUntilDone(*r)) << how;
        EXPECT_EQ(r->result(), Result::ConnectionError) << how;
        // The word tells a refused redirect from a failed connection, which gives the same result.
        EXPECT_NE(r->error().find("refused"), std::string::npos) << how << ": " << r->error();
        EXPECT_TRUE(r->text().empty()) << how;
    }
    auto local = WebRequest::Get(http.Url("/away/local"));
    local->Send();
    ASSERT_TRUE(StepUntilDone(*local));
    EXPECT_EQ(local->result(), Result::Success);
    EXPECT_EQ(local->text(), "hello, world");
    EXPECT_EQ(local->GetResponseHeader("X-Extra"), "yes") << "headers are the final answer's";
}

// Needs no server or app, because RedirectAllowed decides from the two addresses alone.
TEST(WebRequestRedirects, EveryHopKeepsTheFirstAddressRule) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    for (const Case& c : {
             Case{"https://packs.example/v.json", "https://cdn.example/v.json", true},
             Case{"HTTPS://packs.example/v.json", "http://packs.example/v.json", false},
             Case{"https://packs.example/v.json", "http://127.0.0.1/v.json", false},
             Case{"http://127.0.0.1:8765/v.json", "http://127.0.0.1:9000/w.json", true},
             Case{"http://127.0.0.1:8765/v.json", "https://cdn.example/v.json", true},
             Case{"http://127.0.0.1:8765/v.json", "http://localhost:8765/v.json", false},
             Case{"http://127.0.0.1:8765/v.json", "http://packs.example/v.json", false},
             Case{"http://127.0.0.1:8765/v.json", "http://127.0.0.1@packs.example/v.json", false},
             Case{"http://127.0.0.1:8765/v.json", "HTTP://127.0.0.1/v.json", true},
             Case{"http://127.0.0.1:8765/v.json", "ftp://127.0.0.1/v.json", false},
             Case{"http://127.0.0.1:8765/v.json", "file:///etc/passwd", false},
             Case{"http://127.0.0.1:8765/v.json", "not a url", false},
         })
        EXPECT_EQ(WebRequest::RedirectAllowed(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST_F(WebRequestTest, ImageIsDecodedToATextureOrIsADataProcessingError) {
    auto r = WebRequest::GetTexture(http.Url("/image.png"));
    r->Send();
    ASSERT_TRUE(StepUntilDone(*r));
    ASSERT_EQ(r->result(), Result::Success);
    ASSERT_NE(r->texture(), nullptr);
    EXPECT_EQ(r->texture()->width(), 4);
    EXPECT_EQ(r->texture()->height(), 2);
    EXPECT_EQ(r->texture()->GetPixel32(1, 1), (Color32{255, 0, 0, 255}));

    auto bad = WebRequest::GetTexture(http.Url("/not-image.png"));
    bad->Send();
    ASSERT_TRUE(StepUntilDone(*bad));
    EXPECT_EQ(bad->result(), Result::DataProcessingError);
    // The transfer went well and the status says so; only the decoding failed, which is why no
    // texture is there.
    EXPECT_EQ(bad->responseCode(), 200);
    EXPECT_EQ(bad->texture(), nullptr);
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAreFetched) {
    testing_support::TempDir dir;
    // The file exists, so a request that did read local files would succeed and be noticed.
    dir.Write("secret.txt", "local file");
    for (std::string url : {"file://" + dir.File("secret.txt"), std::string("ftp://127.0.0.1/x"), std::string("not a url")}) {
        auto r = WebRequest::Get(url);
        r->Send();
        ASSERT_TRUE(StepUntilDone(*r)) << url;
        EXPECT_EQ(r->result(), Result::ConnectionError) << url;
        EXPECT_EQ(r->text(), "") << url;
    }
}

TEST_F(WebRequestTest, DestroyingOrAbortingStopsTheTransfer) {
    {
        auto r = WebRequest::Get(http.Url("/stall"));
        r->Send();
        Step(3);
        // The request is still waiting on /stall and is counted as one active transfer; leaving
        // the block destroys it and must remove it from the client at once, without a Step.
        EXPECT_EQ(app.Service<HttpClient>()->activeCount(), 1u);
    }
    EXPECT_EQ(app.Service<HttpClient>()->activeCount(), 0u);
    Step(2);  // the client carries on without the destroyed request

    auto r = WebRequest::Get(http.Url("/stall"));
    r->Send();
    Step(2);
    r->Abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), Result::ConnectionError);
    EXPECT_EQ(r->error(), "Request aborted");
    EXPECT_EQ(app.Service<HttpClient>()->activeCount(), 0u);

    // Aborted before it was sent, a request stays aborted and is never carried.
    auto unsent = WebRequest::Get(http.Url("/hello"));
    unsent->Abort();
    unsent->Send();
    // Send after Abort does not bring the request back, so the client has nothing to carry.
    EXPECT_EQ(app.Service<HttpClient>()->activeCount(), 0u);
    Step();
    EXPECT_EQ(unsent->result(), Result::ConnectionError);
}

TEST_F(WebRequestTest, AnAppClosingFirstAbortsItsRequests) {
    // Declared outside the block so that it outlives the app that carries it.
    std::unique_ptr<WebRequest> r;
    {
        App inner;
        r = WebRequest::Get(http.Url("/stall"));
        r->Send();
        inner.Step(0.016f);
    }
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), Result::ConnectionError);
    r.reset();  // and its later destruction touches nothing of the closed app
}

// Runs one request inside a routine and records how far it got. The request is a local of the
// routine, so it stays alive while the routine is suspended at co_await.
class Fetcher : public Behaviour {
public:
    std::vector<std::string> trace;
    std::string url;
    Routine Fetch() {
        auto r = WebRequest::Get(url);
        r->Send();
        trace.push_back("sent");
        co_await *r;
        trace.push_back(r->isDone() ? "done:" + r->text() : "not done");
    }
};

TEST_F(WebRequestTest, RoutineAwaitsTheRequest) {
    NewScene();
    auto* f = Node::Create("F")->AddComponent<Fetcher>();
    f->url = http.Url("/slow");
    f->StartRoutine(f->Fetch());
    Step();
    // Exactly one entry: the routine has run up to co_await and is waiting there.
    ASSERT_EQ(f->trace, std::vector<std::string>{"sent"});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (f->trace.size() < 2 && std::chrono::steady_clock::now() < end) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(f->trace.size(), 2u);
    EXPECT_EQ(f->trace[1], "done:" + std::string(1000, 'p'));
}

TEST_F(WebRequestTest, RoutineWaitingOnADestroyedRequestResumes) {
    NewScene();
    struct Holder : Behaviour {
        // Held by the behaviour and not by the routine, so that the test can destroy it while the
        // routine waits.
        std::unique_ptr<WebRequest> request;
        bool resumed = false;
        Routine Wait() {
            co_await *request;
            // In this test the request is gone by now, so the routine may touch only the flag.
            resumed = true;
        }
    };
    auto* h = Node::Create("H")->AddComponent<Holder>();
    h->request = WebRequest::Get(http.Url("/stall"));
    h->request->Send();
    h->StartRoutine(h->Wait());
    Step(2);
    EXPECT_FALSE(h->resumed);
    // Destroying the request must wake the waiter; otherwise the routine would hang for good.
    h->request.reset();
    Step(2);
    EXPECT_TRUE(h->resumed);
}

}  // namespace
