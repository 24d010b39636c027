// songgen: song text in, XM module out.  Usage: songgen SONG.song OUT.xm

#include "ModuleBuilder.h"
#include "SongParser.h"
#include "XmWriter.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

// Exit status is 2 for a wrong argument count, 1 when any step throws (the message goes to stderr
// after the tool name) and 0 once the module is written and the summary printed.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: songgen SONG.song OUT.xm\n";
        return 2;
    }
    try {
        // Binary mode hands the song text to the parser byte for byte, and rdbuf copies the whole
        // file into the string stream.
        std::ifstream in(argv[1], std::ios::binary);
        if (!in)
            throw std::runtime_error(std::string("cannot open ") + argv[1]);
        std::stringstream text;
        text << in.rdbuf();
        const auto doc = songgen::parseSong(text.str(), argv[1]);
        const auto module = songgen::buildModule(doc);
        const auto bytes = songgen::writeXm(module);
        // The output is opened only after writeXm has returned, so a song that fails to parse,
        // build or validate leaves any existing OUT.xm as it was.
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open also leaves the stream failed, so this one check covers both opening and
        // writing.
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        std::cout << argv[2] << ": " << bytes.size() << " bytes, " << module.patterns.size() << " patterns, "
                  << module.instruments.size() << " instruments, " << module.order.size() << " orders\n";
    } catch (const std::exception& e) {
        std::cerr << "songgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
