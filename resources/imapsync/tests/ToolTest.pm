package ToolTest;
# What the copy tool's own tests share: loading the tool's subroutines without running it, and
# telling a difference between what was got and what was wanted.
use strict;
use warnings;
use Exporter 'import';
use File::Spec;

our @EXPORT_OK = qw(load_tool differs failures);

my $failures = 0;

# Loads the tool at `path` as a library: its main part does not run while @ARGV is empty.
sub load_tool {
    my ($path) = @_;
    local @ARGV;
    my $file = File::Spec->rel2abs($path);
    # in main, where the tool's own code refers to its names
    my $loaded = eval "package main; do \$file";
    die "cannot load $path: " . ($@ || $!) . "\n" unless $loaded;
}

# Prints one line when `got` and `want` differ (undef as 'undef') and counts it.
sub differs {
    my ($what, $got, $want) = @_;
    return if ($got // 'undef') eq ($want // 'undef');
    print "$what: got ", $got // 'undef', ", want ", $want // 'undef', "\n";
    $failures++;
}

sub failures { return $failures }

1;
