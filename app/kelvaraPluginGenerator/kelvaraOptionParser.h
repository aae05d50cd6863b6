#ifndef KELVARAOPTIONPARSER_H
#define KELVARAOPTIONPARSER_H

// Command-line options of the form "--name" (flags) and "--name value" or "--name=value" (value
// options), with a usage text printed on request. Anything not declared is ignored.

#include <string>
#include <vector>

class kelvaraOptionParser
{
public:
    kelvaraOptionParser();
    ~kelvaraOptionParser();

    kelvaraOptionParser(const kelvaraOptionParser &) = delete;
    kelvaraOptionParser &operator=(const kelvaraOptionParser &) = delete;

    // The line is kept by pointer: it must live as long as the parser.
    void addUsage(const char *line);
    void setFlag(const char *name);
    void setOption(const char *name);

    // Reads argv[1] .. argv[argc - 1]; a null argv or entry is skipped. A later call starts afresh.
    void processCommandArgs(int argc, char **argv);

    bool getFlag(const char *name) const;
    // The value given to a value option, or null when it got none.
    const char *getValue(const char *name) const;

    void printUsage() const;

private:
    struct Option
    {
        std::string name;
        bool flag;
        bool given;
        std::string value;
    };

    Option *find(const std::string &name);
    const Option *find(const char *name) const;

    std::vector<const char *> usage;
    std::vector<Option> options;
};

#endif
