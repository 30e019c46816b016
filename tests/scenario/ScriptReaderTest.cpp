/*
 * Checks how script text becomes commands, from single words up to typed arguments.
 * ScriptReader::split cuts one line into Words, next() applies it line by line and skips lines
 * without words, and Command reads its arguments by index and type. Problems surface as a
 * ScriptError whose message starts with the line number, so the tests compare whole messages. The
 * tables print the offending line when a row fails.
 */
#include "host/scenario/ScriptReader.h"

#include "host/scenario/ScriptError.h"

#include <gtest/gtest.h>
#include <sstream>

using scenario::Command;
using scenario::ScriptError;
using scenario::ScriptReader;
using scenario::Word;

namespace {

// The flag beside the text records whether the word stood in quotes; it takes part in the
// comparisons below.
Word bare(std::string text) {
    return {std::move(text), false};
}

Word quoted(std::string text) {
    return {std::move(text), true};
}

// The message of the ScriptError that `run` throws, or "" when it throws none.
template <typename Run>
std::string errorOf(Run run) {
    // Catches ScriptError alone, so an exception of another type still fails the test instead of
    // passing for "".
    try {
        run();
    } catch (const ScriptError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(ScriptReader, LinesThatCannotBeSplitNameTheirLine) {
    // In the second row the backslash escapes the last quote, which then belongs to the text and
    // closes nothing. The 7 in the messages is simply the number handed to split below.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {R"(publish app "Hello)", "line 7: a quote is left open"},
        {R"(publish app "ends in a backslash\")", "line 7: a quote is left open"},
        {R"(publish app "Hi"there)", "line 7: a blank must follow a closing quote"},
        {R"(publish app Hi"there")", "line 7: a quote inside a word; quote the whole word"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(errorOf([&] { ScriptReader::split(row.line, 7); }), row.error) << row.line;
}

TEST(ScriptReader, SplitsOnBlanksKeepsQuotedBlanksAndStopsAtAComment) {
    // A # starts a comment only where a word would begin, so com.a#b stays whole, and inside
    // quotes it is plain text. Backslash escapes work in quotes only: the bare \n in the raw
    // string stays a backslash and an n. An empty pair of quotes still counts as a word, and a
    // trailing \r is dropped like a blank.
    const struct {
        const char* line;
        std::vector<Word> words;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"# a comment", {}},
        {"wait 1.5", {bare("wait"), bare("1.5")}},
        {"  wait\t\t1.5  \r", {bare("wait"), bare("1.5")}},
        {R"(publish com.a "Hello there" "two  blanks")",
         {bare("publish"), bare("com.a"), quoted("Hello there"), quoted("two  blanks")}},
        {R"(publish com.a "" msg)", {bare("publish"), bare("com.a"), quoted(""), bare("msg")}},
        {R"(say "a \"quote\" and a \\ here" \n)",
         {bare("say"), quoted(R"(a "quote" and a \ here)"), bare(R"(\n)")}},
        {"lock # then the comment", {bare("lock")}},
        {R"(setting overrideColor "#00ff00" # green)",
         {bare("setting"), bare("overrideColor"), quoted("#00ff00")}},
        {"app com.a#b", {bare("app"), bare("com.a#b")}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ScriptReader::split(row.line, 1), row.words) << row.line;
}

// Quoting is how a script passes the literal text nil or null. The match is case-sensitive, so NIL
// is ordinary text.
TEST(ScriptReader, NilAndNullAreBareWordsOnly) {
    auto words = ScriptReader::split(R"(publish nil null "nil" "null" NIL)", 1);
    ASSERT_EQ(words.size(), 6u);
    EXPECT_TRUE(words[1].isNil());
    EXPECT_FALSE(words[1].isNull());
    EXPECT_TRUE(words[2].isNull());
    EXPECT_FALSE(words[3].isNil());
    EXPECT_FALSE(words[4].isNull());
    EXPECT_FALSE(words[5].isNil());
}

TEST(ScriptReader, ReadsCommandsWithTheirLineNumbersSkippingEmptyLines) {
    std::istringstream script("# setup\nlaunch\n\n  wait 5\r\n# done\nstate");
    ScriptReader reader(script);
    std::vector<std::pair<std::size_t, std::string>> read;
    while (auto command = reader.next())
        read.emplace_back(command->line(), command->name());
    EXPECT_EQ(read,
              (std::vector<std::pair<std::size_t, std::string>>{{2, "launch"}, {4, "wait"}, {6, "state"}}));
    // At the end of the input next() keeps answering with nothing.
    EXPECT_FALSE(reader.next());

    std::istringstream broken("launch\npublish \"open\n");
    ScriptReader failing(broken);
    // The first command is still delivered: a bad line throws when it is reached, not when the
    // reader is built.
    EXPECT_TRUE(failing.next());
    EXPECT_EQ(errorOf([&] { failing.next(); }), "line 2: a quote is left open");
}

TEST(Command, ArgumentsAreCheckedAsTheyAreRead) {
    // Argument indexes leave out the command's name: 0 is 2.5, 1 is -7, and 7 is 0x10.
    const Command command(3, ScriptReader::split(R"(cmd 2.5 -7 on maybe nil "" 1e999 0x10)", 3));
    EXPECT_EQ(command.name(), "cmd");
    EXPECT_EQ(command.argumentCount(), 8u);
    EXPECT_DOUBLE_EQ(command.number(0, "delay"), 2.5);
    EXPECT_EQ(command.integer(1, "count"), -7);
    EXPECT_TRUE(command.choice(2, "on", "off"));
    // A bare nil means no text at all, while "" is a text that happens to be empty.
    EXPECT_EQ(command.optionalText(4, "title"), std::nullopt);
    EXPECT_EQ(command.optionalText(5, "title"), "");

    EXPECT_EQ(errorOf([&] { command.number(2, "delay"); }), R"(line 3: cmd: delay is not a number: "on")");
    EXPECT_EQ(errorOf([&] { command.number(5, "delay"); }), R"(line 3: cmd: delay is not a number: "")");
    // 1e999 is well formed but too large for a double, and is refused like text that is no number.
    EXPECT_EQ(errorOf([&] { command.number(6, "delay"); }), R"(line 3: cmd: delay is not a number: "1e999")");
    EXPECT_EQ(errorOf([&] { command.integer(0, "count"); }),
              R"(line 3: cmd: count is not a whole number: "2.5")");
    EXPECT_EQ(errorOf([&] { command.integer(7, "count"); }),
              R"(line 3: cmd: count is not a whole number: "0x10")");
    EXPECT_EQ(errorOf([&] { command.choice(3, "on", "off"); }),
              R"(line 3: cmd: expected on or off, not "maybe")");
    // With eight arguments, index 8 is the first one past the end; the label passed in names what
    // is missing.
    EXPECT_EQ(errorOf([&] { command.argument(8, "file"); }), "line 3: cmd: missing file");
    // The bounds are an inclusive minimum and maximum: eight arguments fall short of 9, exceed 2,
    // and fit 8 to 8.
    EXPECT_EQ(errorOf([&] { command.expectArguments(9, 9, "cmd ..."); }),
              "line 3: cmd: missing argument; usage: cmd ...");
    EXPECT_EQ(errorOf([&] { command.expectArguments(0, 2, "cmd [A [B]]"); }),
              "line 3: cmd: too many arguments; usage: cmd [A [B]]");
    EXPECT_EQ(errorOf([&] { command.expectArguments(8, 8, "cmd"); }), "");
}
