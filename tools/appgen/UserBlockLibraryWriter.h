#pragma once

class ContentSource;
class GeneratedFiles;

// Database/UserBlockLibrary.db: the two tables the user block library
// reads and writes (it never creates them) with the shipped catalogues and
// blocks. Every block must have its drawing among the content's drawings.
class UserBlockLibraryWriter {
public:
    static void write(const ContentSource& source, GeneratedFiles& files);
};
