/*
 * Turns the command line into an exit status. parseInvocation builds an Invocation, and run
 * dispatches on its command. Help, version, usage, the catalogue list and the batch are handled
 * directly; solve, table and calculate first convert the design options to the window's units.
 * Catalogue and design faults become UsageErrors without the --help hint. runCommandLine writes
 * the message and then maps write failures and any other exception to the documented status codes.
 */
#include "cli/invocation.h"

#include <cstdio>
#include <string>
#include <vector>

#include "calc/errors.h"
#include "calc/utf.h"
#include "cli/batch_command.h"
#include "cli/calculate_command.h"
#include "cli/catalogue_command.h"
#include "cli/catalogue_option.h"
#include "cli/command_line.h"
#include "cli/diameter_table.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/question.h"
#include "cli/solve_command.h"
#include "cli/table_command.h"
#include "cli/translation.h"
#include "cli/translation.h"

namespace {

using cli::format;
using cli::Invocation;
using cli::tr;
using cli::UsageError;

using cli::kInternalError;
using cli::kUsageError;
using cli::kWriteError;

// Copies the Invocation's settings into BatchOptions. Only jsonl is kept as a batch format; every
// other format, text and tsv included, becomes csv.
int runBatch(const Invocation& inv, std::FILE* in, cli::Output& out, std::FILE* err)
{
    cli::BatchOptions options;
    options.delimiter = inv.delimiter;
    options.defaultProfile = inv.input.profile;
    options.defaultMode = inv.input.mode;
    options.viscosity = inv.viscosity;
    options.settings = inv.settings;
    options.separatorGiven = inv.separatorGiven != 0;
    options.keep = inv.keep;
    options.encoding = inv.encoding;
    options.format = inv.format == cli::Format::jsonl ? cli::Format::jsonl : cli::Format::csv;
    options.solve = inv.question;
    options.design = inv.design;
    try {
        // Opened once for every row's pipe and question.
        if (inv.design.catalogue) options.design.catalogueData = cli::openCatalogue(*inv.design.catalogue);
        // Dereferences batchFile, so the batch command requires it to be set.
        return cli::runBatchCommand(std::move(options), *inv.batchFile, in, out, err);
    } catch (const cli::CatalogueOptionError& e) {
        // Both faults print only their message and exit with 2, without the "Try --help" line.
        throw UsageError{e.what(), false};
    } catch (const cli::DesignError& e) {
        throw UsageError{e.what(), false};
    }
}

// Commands that need no pipe return from the switch. Solve, table and calculate fall through to
// the shared preparation below.
int run(const Invocation& inv, std::FILE* in, cli::Output& out, std::FILE* err)
{
    switch (inv.command) {
    case Invocation::Command::help: out.write(cli::helpText()); return 0;
    case Invocation::Command::version:
        out.write("velarix-cli " VELARIX_VERSION "\n"
                  "Copyright (c) 2026 The Velarix authors\n"
                  "License MIT: <https://opensource.org/licenses/MIT>\n");
        out.write(std::string(tr("This is free software: you are free to change and redistribute it.\n"
                                 "There is NO WARRANTY, to the extent permitted by law.\n")));
        return 0;
    case Invocation::Command::usage:
        std::fprintf(err, "velarix-cli: %s\n", std::string(tr("no pipe given")).c_str());
        std::fputs(std::string(tr(cli::kShortUsage)).c_str(), err);
        std::fputs(std::string(tr("Try 'velarix-cli --help' for more information.\n")).c_str(), err);
        return kUsageError;
    case Invocation::Command::batch: return runBatch(inv, in, out, err);
    case Invocation::Command::listCatalogues:
        try {
            // With --catalogue, the pipes of that catalogue are listed; without it, the built-in
            // catalogues.
            if (inv.design.catalogue)
                out.write(cli::pipeList(*cli::openCatalogue(*inv.design.catalogue), inv.format,
                                        inv.design.delimiter, inv.settings));
            else
                out.write(cli::catalogueList(inv.format, inv.design.delimiter));
        } catch (const cli::CatalogueOptionError& e) {
            throw UsageError{e.what(), false};
        }
        return 0;
    case Invocation::Command::solve:
    case Invocation::Command::table:
    case Invocation::Command::calculate: break;
    }

    // Flows in l/s and slopes in per mille become the window's texts, for each of the three.
    cli::DesignOptions design = inv.design;
    cli::Case input = inv.input;
    try {
        if (design.catalogue) design.catalogueData = cli::openCatalogue(*design.catalogue);
        const std::vector<std::string> notes = cli::toWindowUnits(design);
        input.texts = design.texts;
        if (inv.format == cli::Format::text)
            for (const std::string& note : notes) out.write(note + "\n");
        if (inv.command == Invocation::Command::solve) {
            // The diameter table is read only for solve, after the unit conversion.
            if (design.diameterTable)
                design.tableGrid =
                    cli::readDiameterTable(*design.diameterTable, inv.settings, inv.encoding, err);
            return cli::runSolve(*inv.question, design, out, err);
        }
        if (inv.command == Invocation::Command::table) return cli::runTable(design, out, err);
    } catch (const cli::DesignError& e) {
        throw UsageError{e.what(), false};
    } catch (const cli::CatalogueOptionError& e) {
        throw UsageError{e.what(), false};
    } catch (const cli::FieldError& e) {
        out.flush();
        std::fprintf(err, "velarix-cli: %s\n", e.what());
        return 1;
    }
    cli::CalculateOptions options;
    options.fieldSpelling = inv.fieldSpelling;
    options.viscosity = inv.viscosity;
    options.settings = inv.settings;
    options.format = inv.format;
    // Without a delimiter given, calculate writes with ','.
    options.delimiter = inv.delimiter.value_or(',');
    return cli::runCalculate(input, options, out, err);
}

// Flushes the output written so far before the message. A write error during that flush is
// swallowed so that the internal error is still reported with status 4.
int internalError(cli::Output& out, std::FILE* err, const std::string& what)
{
    try {
        out.finish();
    } catch (const cli::WriteError&) {
    }
    std::fprintf(err, "velarix-cli: %s\n", format(tr("internal error: %s"), {what}).c_str());
    return kInternalError;
}

}  // namespace

namespace cli {

// The UsageError handler runs inside the outer try, so that output.finish (the close of `out`) can
// still end in a WriteError with status 3. Standard output is flushed before each message so that
// results come first.
int runCommandLine(int argc, const char* const* argv, char16_t systemSeparator, std::FILE* in, std::FILE* out,
                   std::FILE* err)
{
    Output output(out);
    int status = kUsageError;
    try {
        try {
            status = run(parseInvocation(argc, argv, systemSeparator), in, output, err);
        } catch (const UsageError& e) {
            output.flush();
            std::fprintf(err, "velarix-cli: %s\n", e.message.c_str());
            if (e.tryHelp)
                std::fputs(std::string(tr("Try 'velarix-cli --help' for more information.\n")).c_str(), err);
            status = kUsageError;
        }
        output.finish();
        return status;
    } catch (const WriteError& e) {
        // A reader that has gone away ends the program silently with 141, the status a shell shows
        // for SIGPIPE.
        if (e.readerGone()) return kReaderGone;
        std::fprintf(err, "velarix-cli: %s\n", format(tr("write error: %s"), {e.what()}).c_str());
        return kWriteError;
    } catch (const calc::Exception& e) {
        // A calc::Exception is reported in the calculation's error-box wording.
        return internalError(output, err, calc::toUtf8(calc::errorBoxText(e.message())));
    } catch (const std::exception& e) {
        return internalError(output, err, e.what());
    } catch (...) {
        return internalError(output, err, std::string(tr("an unknown exception")));
    }
}

}  // namespace cli
