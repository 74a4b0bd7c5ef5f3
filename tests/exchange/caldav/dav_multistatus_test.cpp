/*
 * Feeds hand-written WebDAV answers to `ParseMultistatus` and status lines to `StatusLineCode`,
 * without a server. The good answers check which values end up in the responses and in the sync
 * token; the bad ones check that a `TransferError` says what was wrong.
 */
#include "exchange/caldav/dav_multistatus.h"
#include "exchange/transfer_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace listora::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The same answer written twice. The first body uses the prefixes D and C; the second makes DAV:
// the default namespace, switches it on the calendar element and declares another prefix further
// inside. The results must be equal, so a parser that compared prefixed names would fail on one of
// them.
TEST(DavMultistatus, NamesAreMatchedByNamespaceWhateverThePrefix) {
    const char* const bodies[] = {
        R"(<?xml version="1.0"?><D:multistatus xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
<D:response><D:href>/alice/tasks/</D:href><D:propstat><D:prop><D:resourcetype><D:collection/><C:calendar/></D:resourcetype>
<D:getetag>"e1"</D:getetag><C:supported-calendar-component-set><C:comp name="VEVENT"/><C:comp name="VTODO"/>
</C:supported-calendar-component-set><D:supported-report-set><D:supported-report><D:report><D:sync-collection/></D:report>
</D:supported-report></D:supported-report-set></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>
<D:sync-token>token-2</D:sync-token></D:multistatus>)",
        R"(<multistatus xmlns="DAV:"><response><href>/alice/tasks/</href><propstat><prop><resourcetype><collection/>
<calendar xmlns="urn:ietf:params:xml:ns:caldav"/></resourcetype><getetag>"e1"</getetag>
<x:supported-calendar-component-set xmlns:x="urn:ietf:params:xml:ns:caldav"><x:comp name="VEVENT"/><x:comp name="VTODO"/>
</x:supported-calendar-component-set><supported-report-set><supported-report><report><sync-collection/></report>
</supported-report></supported-report-set></prop><status>HTTP/1.1 200 OK</status></propstat></response>
<sync-token>token-2</sync-token></multistatus>)",
    };
    for (const char* body : bodies) {
        const DavMultistatus answer = ParseMultistatus(body);
        ASSERT_EQ(answer.responses.size(), 1u) << body;
        const DavResponse& response = answer.responses.front();
        EXPECT_EQ(response.href, "/alice/tasks/");
        EXPECT_TRUE(response.collection);
        EXPECT_TRUE(response.calendar);
        // The quotes are part of the ETag and are kept.
        EXPECT_EQ(response.etag, "\"e1\"");
        // The components come in the order of the document.
        EXPECT_THAT(response.components, ElementsAre("VEVENT", "VTODO"));
        EXPECT_THAT(response.reports, ElementsAre("sync-collection"));
        // The sync token belongs to the whole answer, not to one of its responses.
        EXPECT_EQ(answer.syncToken, "token-2");
    }
}

// The first response offers two ETags that must be refused: one has status 200 but is in a foreign
// namespace, the other is in DAV: but under a 404. The ETag therefore stays empty. The second
// response has its status directly, without a propstat, and that status is the response's own.
TEST(DavMultistatus, PropertiesOfAFailedPropstatAndOfAnotherNamespaceAreNotTaken) {
    const DavMultistatus answer = ParseMultistatus(
        R"(<d:multistatus xmlns:d="DAV:" xmlns:o="http://example.com/other"><d:response><d:href>/a.ics</d:href>
<d:propstat><d:prop><o:getetag>"other"</o:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>
<d:propstat><d:prop><d:getetag>"missing"</d:getetag></d:prop><d:status>HTTP/1.1 404 Not Found</d:status></d:propstat>
</d:response><d:response><d:href>/b.ics</d:href><d:status>HTTP/1.1 404 Not Found</d:status></d:response></d:multistatus>)");
    ASSERT_EQ(answer.responses.size(), 2u);
    EXPECT_EQ(answer.responses[0].etag, "");
    EXPECT_EQ(answer.responses[1].status, 404);
}

// Untrimmed, with escaped carriage returns kept (a literal CR LF is a line feed in XML).
TEST(DavMultistatus, CalendarDataIsTheWholeTextOfItsElement) {
    // The character reference gives the carriage return and the literal line break the line feed,
    // so each line ends in CR LF. The CDATA section is joined to the text around it.
    const DavMultistatus answer = ParseMultistatus(
        "<multistatus xmlns=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><response><href>/a.ics</href><propstat>"
        "<prop><c:calendar-data>BEGIN:VCALENDAR&#13;\n<![CDATA[END:VCALENDAR]]>&#13;\n</c:calendar-data></prop>"
        "<status>HTTP/1.1 200 OK</status></propstat></response></multistatus>");
    ASSERT_EQ(answer.responses.size(), 1u);
    EXPECT_EQ(answer.responses[0].calendarData, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
}

// The cases go from the outside in: no document, one that breaks off, a wrong root element by name
// or by namespace, then responses with a missing or unusable part.
TEST(DavMultistatus, AMalformedAnswerIsAnErrorWithAReason) {
    struct Case {
        const char* body;
        const char* reason;
    };
    // The last body has a line feed written as a character reference in its href. It is
    // well-formed XML, so the parser has to refuse the decoded text itself.
    const Case cases[] = {
        {"", "No document element"},
        {"<multistatus xmlns=\"DAV:\"><response><href>/a", "at byte"},
        {"<html><body>Welcome</body></html>", "not DAV:multistatus"},
        {"<multistatus xmlns=\"urn:other\"/>", "not DAV:multistatus"},
        {"<multistatus xmlns=\"DAV:\"><response><status>HTTP/1.1 200 OK</status></response></multistatus>",
         "without href"},
        {"<multistatus xmlns=\"DAV:\"><response><href>/a</href><status>fine</status></response></multistatus>",
         "the status \"fine\""},
        {"<multistatus xmlns=\"DAV:\"><response><href>/a</href><propstat><prop/></propstat></response></multistatus>",
         "propstat without a valid status"},
        {"<multistatus xmlns=\"DAV:\"><response><href>/a</href></response></multistatus>",
         "neither status nor propstat"},
        {"<multistatus xmlns=\"DAV:\"><response><href>/a&#10;b</href><status>HTTP/1.1 200 OK</status></response>"
         "</multistatus>",
         "control character"},
    };
    for (const Case& c : cases) {
        try {
            ParseMultistatus(c.body);
            // Records the failure and goes on, so one accepted body does not hide the cases after
            // it.
            ADD_FAILURE() << "accepted: " << c.body;
        } catch (const TransferError& error) {
            // The message has a fixed part, which the command line test also looks for, and a
            // reason of its own for the case.
            EXPECT_THAT(error.what(), HasSubstr("no valid WebDAV multistatus")) << c.body;
            EXPECT_THAT(error.what(), HasSubstr(c.reason)) << c.body;
        }
    }
}

// Zero stands for a line without a usable code. White space around the line is allowed, but "20"
// has one digit too few and "OK" has no HTTP version before it.
TEST(DavMultistatus, StatusLines) {
    EXPECT_EQ(StatusLineCode("HTTP/1.1 207 Multi-Status"), 207);
    EXPECT_EQ(StatusLineCode("  HTTP/1.1 404 Not Found\n"), 404);
    EXPECT_EQ(StatusLineCode("HTTP/1.1 20"), 0);
    EXPECT_EQ(StatusLineCode("OK"), 0);
}

} // namespace
} // namespace listora::test
