/*
 * Matches command-line arguments against a list of declared options and keeps what was given for
 * later queries. Flags and value options are declared first, then processCommandArgs() fills in
 * their state, and getFlag() and getValue() read it. All of them share one list searched by name
 * from the front, so the first of two declarations with the same name wins.
 */
#include "kelvaraOptionParser.h"

#include <cstdio>
#include <cstring>

kelvaraOptionParser::kelvaraOptionParser() {}

kelvaraOptionParser::~kelvaraOptionParser() {}

void kelvaraOptionParser::addUsage(const char *line)
{
    if (line)
        usage.push_back(line);
}

void kelvaraOptionParser::setFlag(const char *name)
{
    if (name)
        options.push_back({name, true, false, std::string()});
}

void kelvaraOptionParser::setOption(const char *name)
{
    if (name)
        options.push_back({name, false, false, std::string()});
}

kelvaraOptionParser::Option *kelvaraOptionParser::find(const std::string &name)
{
    for (Option &option : options)
        if (option.name == name)
            return &option;
    return nullptr;
}

const kelvaraOptionParser::Option *kelvaraOptionParser::find(const char *name) const
{
    if (!name)
        return nullptr;
    for (const Option &option : options)
        if (option.name == name)
            return &option;
    return nullptr;
}

void kelvaraOptionParser::processCommandArgs(int argc, char **argv)
{
    // Clears the results but keeps the declarations, so a second call does not see values of the
    // first.
    for (Option &option : options) {
        option.given = false;
        option.value.clear();
    }
    if (!argv)
        return;

    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (!argument || std::strncmp(argument, "--", 2) != 0 || argument[2] == '\0')
            continue;

        const std::string text(argument + 2);
        const std::string::size_type equal = text.find('=');
        // Without an equal sign, substr() takes the whole text. "--out=a=b" splits at the first
        // sign into "out" and "a=b".
        Option *option = find(text.substr(0, equal));
        if (!option)
            continue;

        if (option->flag) {
            // "--flag=anything" is no flag: a flag is its name alone.
            if (equal != std::string::npos)
                continue;
            option->given = true;
            option->value = "true";
        } else if (equal != std::string::npos) {
            // "--name=" counts as given, with an empty value.
            option->given = true;
            option->value = text.substr(equal + 1);
        } else if (i + 1 < argc && argv[i + 1]) {
            option->given = true;
            // Takes the next argument whatever it looks like, even one starting with "--", and
            // steps over it.
            option->value = argv[++i];
        }
    }
}

bool kelvaraOptionParser::getFlag(const char *name) const
{
    const Option *option = find(name);
    return option && option->flag && option->given && option->value == "true";
}

const char *kelvaraOptionParser::getValue(const char *name) const
{
    const Option *option = find(name);
    if (!option || !option->given)
        return nullptr;
    // The pointer refers to the stored string, so it must not be used after another
    // processCommandArgs() or a new declaration.
    return option->value.c_str();
}

void kelvaraOptionParser::printUsage() const
{
    for (const char *line : usage)
        std::printf("%s\n", line);
    std::printf("\n");
    std::fflush(stdout);
}
