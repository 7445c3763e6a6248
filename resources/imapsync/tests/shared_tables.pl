#!/usr/bin/perl
# The copy tool against the tables of cases the check's own code is held to too:
# perl shared_tables.pl IMAPSYNC FIXTURES (the repository's tests/fixtures). The header digest of a
# message without a Message-Id (message-identity/cases.tsv), the date and size filter of a
# folder listed in place of its search (listing-filter/cases.tsv) and the UID sets of a command
# (uid-sets/cases.tsv). Prints one line a case that differs and exits 1.
use strict;
use warnings;
use Digest::SHA qw(sha256_hex);
use FindBin;
use lib $FindBin::Bin;
use ToolTest qw(load_tool);

my ($tool, $fixtures) = @ARGV;
die "usage: $0 IMAPSYNC FIXTURES\n" unless defined $fixtures;
load_tool($tool);

sub unescaped {
    my ($field) = @_;
    my %named = (t => "\t", r => "\r", n => "\n", '\\' => '\\');
    $field =~ s/\\(?:x([0-9A-Fa-f]{2})|([trn\\]))/defined $1 ? chr hex $1 : $named{$2}/ge;
    return $field;
}

sub shown { my ($v) = @_; $v //= 'undef'; $v =~ s/([^\x20-\x7e])/sprintf '\\x%02X', ord $1/ge; return $v }

# The rows of a table, each with its $columns fields.
sub rows {
    my ($name, $columns) = @_;
    open(my $fh, '<:raw', "$fixtures/$name") or die "cannot read $fixtures/$name: $!\n";
    my @rows;
    while (my $line = <$fh>) {
        chomp $line;
        next if $line eq '' || $line =~ /^#/;
        my @f = map { unescaped($_) } split /\t/, $line, -1;
        die "$name: not $columns columns: $line\n" unless @f == $columns;
        push @rows, \@f;
    }
    die "no cases in $name\n" unless @rows;
    return @rows;
}

my ($cases, $wrong) = (0, 0);
sub expect {
    my ($name, $what, $got, $want) = @_;
    return if defined $got && $got eq $want;
    $wrong++;
    printf "%s: %s is %s, not %s\n", $name, $what, shown($got), shown($want);
}

for my $row (rows('message-identity/cases.tsv', 8)) {
    my ($name, $date, $from, $address, $subject, @key) = @$row;
    my $expected = join("\n", @key);
    $cases++;
    my $block = "Date: $date\r\nFrom: $from\r\nSubject: $subject\r\n\r\n";
    expect($name, 'the From address', main::sender_address($from), $address);
    expect($name, 'the identity text', main::identity_text($date, main::sender_address($from), $subject), $expected);
    expect($name, 'the header digest', main::header_digest($block), sha256_hex($expected));
}

for my $row (rows('listing-filter/cases.tsv', 9)) {
    my ($name, undef, undef, undef, undef, $search, $date, $size, $keeps) = @$row;
    $cases++;
    my $filter = main::listing_filter($search);
    if (!$filter) { expect($name, 'the filter of the search', undef, $search); next }
    expect($name, 'kept', main::filter_keeps($filter, $date eq '' ? undef : $date, $size eq '' ? undef : $size), $keeps);
}

# The UIDs of a field: numbers joined by commas, a..b for every UID from a to b.
sub uids_of { my ($field) = @_; return map { /^(\d+)\.\.(\d+)$/ ? ($1 .. $2) : $_ } split /,/, $field }

for my $row (rows('uid-sets/cases.tsv', 4)) {
    my ($name, $room, $uids, $sets) = @$row;
    $cases++;
    expect($name, 'the sets', join(' ', main::uid_sets($room eq '' ? 9**9**9 : $room, uids_of($uids))), $sets);
}

print "$cases cases, $wrong differences\n";
exit($wrong ? 1 : 0);
